/*
 * Tests the About dialog: PictureRect scales the picture's place and size with the screen's dpi,
 * and a shown dialog must carry its title, label texts, two links and a 48-pixel picture.
 */
#include "ui/About.h"
#include "ui/ScreenContext.h"

#include <QLabel>
#include <gtest/gtest.h>

TEST(About, ThePictureFollowsThePixelDensity) {
    // As designed at 96 dpi; at 120 dpi 60 x 60, its left margin the title's right margin.
    EXPECT_EQ(TfrmAbout::PictureRect(96, 340, 122, 150), QRect(68, 18, 48, 48));
    EXPECT_EQ(TfrmAbout::PictureRect(120, 425, 153, 188), QRect(84, 22, 60, 60));
    EXPECT_EQ(TfrmAbout::PictureRect(144, 510, 183, 225).size(), QSize(72, 72));
}

TEST(About, ShowsEveryLabelAndBothLinks) {
    TScreenContext screen;
    TfrmAbout about(screen);
    about.show();
    EXPECT_EQ(about.windowTitle(), QStringLiteral("About Tabrino"));
    const auto text = [&](const char* name) {
        auto* label = about.findChild<QLabel*>(QLatin1String(name));
        return label ? label->text() : QString();
    };
    EXPECT_EQ(text("lblTabrino"), QStringLiteral("TABRINO"));
    EXPECT_EQ(text("lblSubTitle"), QStringLiteral("A launcher called Tabrino"));
    EXPECT_EQ(text("lblVersion"), QStringLiteral("Version 1.1.3"));
    EXPECT_TRUE(text("sWebLabel1").contains(QStringLiteral(">Tabrino Website<")));
    EXPECT_TRUE(text("sWebLabel2").contains(QStringLiteral("version_history.txt\">Tabrino Version History<")));
    EXPECT_FALSE(text("sLabel1").isEmpty());
    auto* picture = about.findChild<QLabel*>(QStringLiteral("imgBurger"));
    ASSERT_TRUE(picture);
    // The shown dialog's picture must match PictureRect's 96 dpi result above.
    EXPECT_EQ(picture->geometry(), QRect(68, 18, 48, 48));
    EXPECT_EQ(picture->pixmap().size(), QSize(48, 48));
    about.close();
}
