#pragma once
// A group's header in the launcher: its name, then a thin rule to the right
// edge in the skin's button text colour.

#include <QColor>
#include <QLabel>
#include <QWidget>

class TfraGroupHeader : public QWidget {
    Q_OBJECT
public:
    TfraGroupHeader(QWidget* parent, const QString& group, const QFont& font, const QColor& ruleColor);

    // The group this header stands for ("" for "(No group)").
    const QString& Group() const { return group_; }

    // Height from the label, the rule beside it.
    void SetHeight();

    // Draws the rule in this colour, thicker, while something dragged over
    // the launcher would join the group; an invalid colour: the normal rule.
    void SetRuleHighlight(const QColor& color);

protected:
    void resizeEvent(QResizeEvent*) override;

private:
    friend struct TGroupHeaderControls;  // the tests' view of the controls

    class TRule;
    QString group_;
    QLabel* lblHeader;
    TRule* pbLine;
};
