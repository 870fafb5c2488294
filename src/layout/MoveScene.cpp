/*
 * Carries out move mode on plain points: EnterMoveScene runs once and sets up the end marker, the
 * spacers and the closed-up group, then PreviewOnButton and WithdrawButtonPreview shift and
 * restore a group while pointing. Each option's Control indexes its place in Controls, and Orig
 * keeps the place a preview shifted from.
 */
#include "layout/MoveScene.h"

namespace {

// With C = 3, column 2 wraps to (I, y + H + S); lower columns step right by W + S.
QPoint NextCell(const TMoveGrid& g, const QPoint& pos, int column) {
    if (column < g.C - 1) return pos + QPoint(g.W + g.S, 0);
    return QPoint(g.I, pos.y() + g.H + g.S);
}

}  // namespace

void EnterMoveScene(TMoveScene& scene) {
    const TMoveGrid& g = scene.Grid;
    auto& options = scene.Options;
    // Read before push_back, which may reallocate; Selected must be a valid index.
    const QString chosenGroup = options[size_t(scene.Selected)].Group;
    // When the last group is named, the marker turns its end into a change of group like the
    // others.
    options.push_back(TMoveOption{});

    // Every other group gets a spacer in the cell after its last button.
    QString previous;
    for (size_t i = 0; i < options.size(); ++i) {
        if (options[i].Group == previous) continue;
        previous = options[i].Group;
        // The first option has no group before it, and the chosen group gets its spacer below.
        if (i == 0 || options[i - 1].Group == chosenGroup) continue;
        const TMoveOption& last = options[i - 1];
        const QPoint b = scene.Controls[size_t(last.Control)];
        // Room left in the row: the spacer takes the next cell; a full row pushes every lower
        // control down a row and opens one at the indent.
        if (last.TempColIndex < g.C - 1) {
            scene.Spacers.push_back({b + QPoint(g.W + g.S, 0), int(i), last.Group});
        } else {
            for (QPoint& control : scene.Controls)
                if (control.y() > b.y()) control.ry() += g.H + g.S;
            scene.Spacers.push_back({QPoint(g.I, b.y() + g.H + g.S), int(i), last.Group});
        }
    }

    // The moving button's group closes up behind it.
    QPoint freed;
    int lastIndex = scene.Selected;
    for (size_t i = 0; i < options.size(); ++i) {
        TMoveOption& option = options[i];
        // Control < 0 skips the end marker.
        if (option.Group != chosenGroup || option.Control < 0) continue;
        QPoint& pos = scene.Controls[size_t(option.Control)];
        freed = pos;
        lastIndex = int(i);
        // Buttons up to the moving one keep their places; later ones step one cell left.
        if (int(i) <= scene.Selected) continue;
        pos.rx() -= g.W + g.S;
        --option.TempColIndex;
        // Past the indent it wraps to the row above's last column: with C = 3, x = I + 2(W + S).
        if (pos.x() < g.I) {
            pos = QPoint(g.I + (g.C - 1) * (g.W + g.S), pos.y() - g.H - g.S);
            option.TempColIndex = g.C - 1;
        }
        option.Orig = pos;
    }
    // freed is the last group button's place before the shift; inserting at lastIndex + 1 puts a
    // drop after the group's last option.
    scene.Spacers.push_back({freed, lastIndex + 1, chosenGroup});
}

QPoint PreviewOnButton(TMoveScene& scene, int target) {
    const QString group = scene.Options[size_t(target)].Group;
    // The whole group's places are saved first, so a withdraw can restore them.
    for (TMoveOption& option : scene.Options)
        if (option.Group == group && option.Control >= 0) option.Orig = scene.Controls[size_t(option.Control)];
    for (size_t i = size_t(target); i < scene.Options.size(); ++i) {
        const TMoveOption& option = scene.Options[i];
        if (option.Group != group || option.Control < 0 || int(i) == scene.Selected) continue;
        QPoint& pos = scene.Controls[size_t(option.Control)];
        pos = NextCell(scene.Grid, pos, option.TempColIndex);
    }
    // The target's saved place, before its own shift.
    return scene.Options[size_t(target)].Orig;
}

void WithdrawButtonPreview(TMoveScene& scene, const QString& group) {
    for (size_t i = 0; i < scene.Options.size(); ++i) {
        const TMoveOption& option = scene.Options[i];
        if (option.Group != group || option.Control < 0 || int(i) == scene.Selected) continue;
        // The whole place, not only the left: in a single column a shifted
        // button keeps its left.
        scene.Controls[size_t(option.Control)] = option.Orig;
    }
}
