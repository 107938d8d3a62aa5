// The message texts' markup as the user sees it rendered: FONT sizes are points.
#include "HtmlLabel.h"

#include <QTextBlock>
#include <QTextDocument>

#include <gtest/gtest.h>

namespace {

// The character format of the first fragment that shows this word.
QTextCharFormat FormatOf(const QString& html, const QString& word)
{
    // The markup goes through HtmlPourQt and then Qt's own HTML reader, and the format is read
    // back from the fragments, which are runs of text sharing one format.
    QTextDocument document;
    document.setHtml(HtmlPourQt(html));
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
        for (auto it = block.begin(); !it.atEnd(); ++it)
            if (it.fragment().text().contains(word))
                return it.fragment().charFormat();
    // ADD_FAILURE records the failure and goes on, which a function returning a value needs; the
    // empty format returned then lets the caller's checks run.
    ADD_FAILURE() << word.toStdString() << " not shown";
    return {};
}

TEST(HtmlLabel, FontSizeIsInPoints)
{
    // HTML itself takes a FONT size as a step from 1 to 7, so these sizes come out as points only
    // if HtmlPourQt converts them.
    for (int points : {9, 10, 11, 13}) {
        const QTextCharFormat format = FormatOf(QStringLiteral("<FONT size=\"%1\">Titre</FONT> suite").arg(points), QStringLiteral("Titre"));
        EXPECT_DOUBLE_EQ(format.fontPointSize(), points) << points;
    }
}

TEST(HtmlLabel, FaceColourAndBoldApply)
{
    const QTextCharFormat format = FormatOf(QStringLiteral("<FONT face=\"Arial\" color=\"#3C3C3C\"><B>Note</B></FONT>"), QStringLiteral("Note"));
    // value(0) gives an empty string when no family is set, so a missing face fails the comparison
    // instead of reading past the list.
    EXPECT_EQ(format.fontFamilies().toStringList().value(0), QStringLiteral("Arial"));
    EXPECT_EQ(format.foreground().color(), QColor(0x3C, 0x3C, 0x3C));
    EXPECT_EQ(format.fontWeight(), QFont::Bold);
}

TEST(HtmlLabel, NestedFontTagsCloseInOrder)
{
    // "ensuite" follows the inner closing tag, so it keeps the outer colour but loses size 10;
    // "enfin" follows both and must have no colour of its own.
    const QString html = QStringLiteral("<FONT color=\"#3C3C3C\"><FONT size=\"10\"><B>Continuez</B></FONT> ensuite</FONT> enfin");
    EXPECT_DOUBLE_EQ(FormatOf(html, QStringLiteral("Continuez")).fontPointSize(), 10);
    EXPECT_EQ(FormatOf(html, QStringLiteral("Continuez")).foreground().color(), QColor(0x3C, 0x3C, 0x3C));
    EXPECT_EQ(FormatOf(html, QStringLiteral("ensuite")).foreground().color(), QColor(0x3C, 0x3C, 0x3C));
    EXPECT_NE(FormatOf(html, QStringLiteral("ensuite")).fontPointSize(), 10);
    EXPECT_FALSE(FormatOf(html, QStringLiteral("enfin")).hasProperty(QTextFormat::ForegroundBrush));
}

TEST(HtmlLabel, LowerCaseTagsAndCentredParagraphs)
{
    QTextDocument document;
    document.setHtml(HtmlPourQt(QStringLiteral("<P align=\"center\"><font size='12'>Ombrix</font></P>")));
    EXPECT_EQ(document.begin().blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
    EXPECT_DOUBLE_EQ(FormatOf(QStringLiteral("<font size='12'>Ombrix</font>"), QStringLiteral("Ombrix")).fontPointSize(), 12);
}

TEST(HtmlLabel, KeepsTheTextItWasGiven)
{
    HtmlLabel label;
    label.SetHtml(QStringLiteral("<B>Code</B><BR>obligatoire"));
    // Html() returns the text as it was given, not the form converted for Qt.
    EXPECT_EQ(label.Html(), QStringLiteral("<B>Code</B><BR>obligatoire"));
    EXPECT_EQ(label.textFormat(), Qt::RichText);
}

} // namespace
