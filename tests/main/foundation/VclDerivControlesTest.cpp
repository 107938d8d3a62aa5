#include "ClientDataSet.h"
#include "DataSource.h"
#include "VclDerivControles.h"

#include <QApplication>
#include <QEnterEvent>
#include <QHelpEvent>
#include <QImage>
#include <QTest>
#include <QToolTip>

#include <gtest/gtest.h>

#include <optional>

namespace {

// The box around the pixels of one hue in a rendering.
QRect Area(const QImage& image, bool (*hue)(QColor))
{
    QRect box;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (hue(image.pixelColor(x, y)))
                box |= QRect(x, y, 1, 1);
    return box;
}

bool Reddish(QColor c)
{
    return c.red() > 150 && c.green() < 100 && c.blue() < 100;
}
bool Bluish(QColor c)
{
    return c.blue() > 150 && c.red() < 100 && c.green() < 100;
}
bool Greenish(QColor c)
{
    return c.green() > 150 && c.red() < 100 && c.blue() < 100;
}
bool Dark(QColor c)
{
    return c.red() < 60 && c.green() < 60 && c.blue() < 60;
}

// A large caption on white, left-top shade red, right-bottom shade blue, text black.
struct Caption {
    TSLabel label{QStringLiteral("HIH")};
    Caption()
    {
        QFont big = label.font();
        big.setPixelSize(40);
        big.setBold(true);
        label.setFont(big);
        QPalette palette = label.palette();
        palette.setColor(QPalette::Window, Qt::white);
        palette.setColor(QPalette::Active, QPalette::WindowText, Qt::black);
        palette.setColor(QPalette::Inactive, QPalette::WindowText, Qt::black);
        palette.setColor(QPalette::Disabled, QPalette::WindowText, Qt::green);
        label.setPalette(palette);
        label.setAutoFillBackground(true);
        label.resize(160, 60);
        label.SetAShadeLeftTop(Qt::red);
        label.SetAShadeRightBottom(Qt::blue);
    }
    QImage render() { return label.grab().toImage(); }
};

// What a hovering mouse shows over the label: the tip's text, or nothing.
std::optional<QString> Hint(TSLabel& label)
{
    QToolTip::hideText();
    QHelpEvent help(QEvent::ToolTip, QPoint(2, 2), label.mapToGlobal(QPoint(2, 2)));
    QApplication::sendEvent(&label, &help);
    if (!QToolTip::isVisible())
        return std::nullopt;
    const QString text = QToolTip::text();
    QToolTip::hideText();
    return text;
}

} // namespace

TEST(SLabel, StartValues)
{
    TSLabel label;
    EXPECT_EQ(label.AShadeRightBottom(), QColor(Qt::black));
    EXPECT_EQ(label.AShadeLeftTop(), QColor(Qt::black));
    EXPECT_EQ(label.AHShadeOffSet(), 0);
    EXPECT_EQ(label.AVShadeOffSet(), 0);
    EXPECT_FALSE(label.AShadeLTSet());
    EXPECT_EQ(label.AStyle3D(), Normal3d);
    EXPECT_FALSE(label.HotTrack);
    EXPECT_FALSE(label.Transparent);
    EXPECT_EQ(label.HotTrackFont(), label.font());
}

TEST(SLabel, CutCaptionBecomesTheHint)
{
    const QString longCaption = QStringLiteral("Désignation complète de l'article");
    const struct {
        int width;
        QString caption;
        QString ownHint;
        std::optional<QString> shown;
    } cases[] = {
        {400, QStringLiteral("Code"), QString(), std::nullopt},
        {400, QStringLiteral("Code"), QStringLiteral("Code du client"), QStringLiteral("Code du client")},
        {40, longCaption, QString(), longCaption},
        {40, longCaption, QStringLiteral("Libellé"), QStringLiteral("Libellé")},
    };
    QWidget window;
    TSLabel label(&window);
    window.resize(450, 40);
    window.show();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.width);
        label.setText(c.caption);
        label.setToolTip(c.ownHint);
        label.setGeometry(0, 0, c.width, 20);
        EXPECT_EQ(Hint(label), c.shown);
    }
    // Exactly as wide as the label still counts as cut.
    label.setToolTip(QString());
    label.setGeometry(0, 0, label.fontMetrics().horizontalAdvance(longCaption), 20);
    EXPECT_EQ(Hint(label), longCaption);
}

TEST(SLabel, ShadeLTSetHoldsTheLeftTopColourAtWhite)
{
    TSLabel label;
    label.SetAShadeLeftTop(Qt::red);
    label.SetAShadeLTSet(true);
    EXPECT_EQ(label.AShadeLeftTop(), QColor(Qt::white));
    label.SetAShadeLeftTop(Qt::blue);
    EXPECT_EQ(label.AShadeLeftTop(), QColor(Qt::white));
    label.SetAShadeLTSet(true);
    label.SetAShadeLTSet(false);
    EXPECT_EQ(label.AShadeLeftTop(), QColor(Qt::red));
    label.SetAShadeLeftTop(Qt::blue);
    EXPECT_EQ(label.AShadeLeftTop(), QColor(Qt::blue));
}

TEST(SLabel, HotTrackSwapsTheFontWhileTheMouseIsOver)
{
    TSLabel label(QStringLiteral("Voir la fiche"));
    const QFont normal = label.font();
    QFont hot = normal;
    hot.setUnderline(true);
    hot.setBold(true);
    label.SetHotTrackFont(hot);
    const auto enter = [&] {
        QEnterEvent event(QPointF(1, 1), QPointF(1, 1), label.mapToGlobal(QPointF(1, 1)));
        QApplication::sendEvent(&label, &event);
    };
    const auto leave = [&] {
        QEvent event(QEvent::Leave);
        QApplication::sendEvent(&label, &event);
    };

    enter();
    EXPECT_EQ(label.font(), normal); // hot tracking is off

    label.HotTrack = true;
    enter();
    EXPECT_EQ(label.font(), hot);
    leave();
    EXPECT_EQ(label.font(), normal);

    label.setEnabled(false);
    enter();
    EXPECT_EQ(label.font(), normal);
}

// A label fills its area with its own colour unless it is transparent; the window then shows through.
TEST(SLabel, PaintsItsBackgroundUnlessTransparent)
{
    QWidget window;
    QPalette red = window.palette();
    red.setColor(QPalette::Window, Qt::red);
    window.setPalette(red);
    window.setAutoFillBackground(true);
    window.resize(200, 60);
    TSLabel label(QStringLiteral("Total"), &window);
    QPalette green = label.palette();
    green.setColor(QPalette::Window, Qt::green);
    label.setPalette(green);
    label.setGeometry(10, 10, 150, 40);
    const auto corner = [&] { return window.grab().toImage().pixelColor(label.geometry().bottomRight() - QPoint(2, 2)); };

    EXPECT_TRUE(Greenish(corner()));
    label.Transparent = true;
    EXPECT_TRUE(Reddish(corner()));
}

TEST(SLabel, DrawsTheShadesOfEach3DStyle)
{
    {
        Caption plain;
        const QImage image = plain.render();
        EXPECT_FALSE(Area(image, Dark).isEmpty());
        EXPECT_TRUE(Area(image, Reddish).isEmpty());
        EXPECT_TRUE(Area(image, Bluish).isEmpty());
    }
    {
        // Recessed: the left-top colour below and right, the right-bottom one above and left.
        Caption resit;
        resit.label.SetAStyle3D(Resit3d);
        const QImage image = resit.render();
        const QRect red = Area(image, Reddish), blue = Area(image, Bluish);
        ASSERT_FALSE(red.isEmpty());
        ASSERT_FALSE(blue.isEmpty());
        EXPECT_GT(red.right(), blue.right());
        EXPECT_GT(red.bottom(), blue.bottom());
    }
    {
        Caption raised;
        raised.label.SetAStyle3D(Raised3d);
        const QImage image = raised.render();
        const QRect red = Area(image, Reddish), blue = Area(image, Bluish);
        ASSERT_FALSE(red.isEmpty());
        ASSERT_FALSE(blue.isEmpty());
        EXPECT_LT(red.left(), blue.left());
        EXPECT_LT(red.top(), blue.top());
    }
    {
        Caption shadow;
        shadow.label.SetAStyle3D(Shadowed3d);
        shadow.label.SetAHShadeOffSet(5);
        shadow.label.SetAVShadeOffSet(3);
        const QImage image = shadow.render();
        const QRect text = Area(image, Dark), blue = Area(image, Bluish);
        EXPECT_TRUE(Area(image, Reddish).isEmpty());
        ASSERT_FALSE(blue.isEmpty());
        EXPECT_EQ(blue.right() - text.right(), 5);
        EXPECT_EQ(blue.bottom() - text.bottom(), 3);
    }
    {
        Caption disabled;
        disabled.label.setEnabled(false);
        const QImage image = disabled.render();
        EXPECT_FALSE(Area(image, Greenish).isEmpty());
        EXPECT_TRUE(Area(image, Dark).isEmpty());
    }
}

namespace {

// Customers with their town, and the towns to choose from.
struct Towns : testing::Test {
    TClientDataSet villes;
    TClientDataSet clients;
    TDataSource villesSource;
    TDataSource clientsSource;

    void SetUp() override
    {
        villes.AddField(QStringLiteral("ID_VILLE"), ftInteger);
        villes.AddField(QStringLiteral("NOM"), ftString, 30);
        villes.CreateDataSet();
        for (const auto& [id, nom] : {std::pair{1, "Lyon"}, {2, "Nantes"}, {3, "Paris"}}) {
            villes.Append();
            villes.FieldByName(QStringLiteral("ID_VILLE")).SetAsInteger(id);
            villes.FieldByName(QStringLiteral("NOM")).SetAsString(QString::fromUtf8(nom));
            villes.Post();
        }
        clients.AddField(QStringLiteral("NOM_CLIENT"), ftString, 30);
        clients.AddField(QStringLiteral("ID_VILLE"), ftInteger);
        clients.CreateDataSet();
        for (const auto& [nom, ville] : {std::pair{"Durand", 2}, {"Martin", 3}}) {
            clients.Append();
            clients.FieldByName(QStringLiteral("NOM_CLIENT")).SetAsString(QString::fromUtf8(nom));
            clients.FieldByName(QStringLiteral("ID_VILLE")).SetAsInteger(ville);
            clients.Post();
        }
        clients.First();
        villesSource.SetDataSet(&villes);
        clientsSource.SetDataSet(&clients);
    }
};

} // namespace

TEST_F(Towns, DBTextShowsItsFieldOfTheCurrentRecord)
{
    TSDBText text;
    text.SetDataSource(&clientsSource);
    text.SetDataField(QStringLiteral("NOM_CLIENT"));
    EXPECT_EQ(text.text(), QStringLiteral("Durand"));
    clients.Next();
    EXPECT_EQ(text.text(), QStringLiteral("Martin"));
}

TEST_F(Towns, LookupComboShowsTheListFieldAndStoresTheKey)
{
    TSDBLookupComboBox combo;
    combo.SetDataSource(&clientsSource);
    combo.SetDataField(QStringLiteral("ID_VILLE"));
    combo.SetListSource(&villesSource);
    combo.SetKeyField(QStringLiteral("ID_VILLE"));
    combo.SetListField(QStringLiteral("NOM"));
    EXPECT_EQ(combo.count(), 3);
    EXPECT_EQ(combo.currentText(), QStringLiteral("Nantes"));

    QTest::keyClick(&combo, Qt::Key_Up);
    EXPECT_EQ(clients.State(), dsEdit);
    EXPECT_EQ(clients.FieldByName(QStringLiteral("ID_VILLE")).AsInteger(), 1);
    clients.Post();

    clients.Next();
    EXPECT_EQ(combo.currentText(), QStringLiteral("Paris"));

    // A town added to the list can be chosen at once.
    villes.Append();
    villes.FieldByName(QStringLiteral("ID_VILLE")).SetAsInteger(4);
    villes.FieldByName(QStringLiteral("NOM")).SetAsString(QStringLiteral("Rennes"));
    villes.Post();
    EXPECT_EQ(combo.count(), 4);
    QTest::keyClick(&combo, Qt::Key_Down);
    EXPECT_EQ(clients.FieldByName(QStringLiteral("ID_VILLE")).AsInteger(), 4);
    EXPECT_EQ(combo.currentText(), QStringLiteral("Rennes"));
}
