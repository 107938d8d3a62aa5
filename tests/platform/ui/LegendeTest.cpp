/*
 * Checks how VCL-style captions, where an ampersand may be a shortcut mark or plain text, reach Qt
 * controls. A table compares the two string conversions, then captions are set on real widgets, a
 * menu and an action. The result is read back through accessibility, titles or shortcuts,
 * depending on what each kind resolves by itself.
 */
#include "Legende.h"

#include "ImpressionQt.h"

#include <QAccessible>
#include <QAction>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

// What the user reads on a control: Qt's own reading with the shortcut mark resolved.
QString TexteLu(QWidget* controle)
{
    QAccessibleInterface* lecture = QAccessible::queryAccessibleInterface(controle);
    return lecture != nullptr ? lecture->text(QAccessible::Name) : QString();
}

struct Cas {
    const char* legende;
    // Text to hand to a Qt control that interprets ampersands; the next field is what the user
    // finally sees.
    const char* qt;
    const char* affichee;
};

// A single ampersand is a mark only before a letter; before a space, a digit or the end it is
// plain text and gets doubled for Qt. In "&&&Fermer" the first two make one visible ampersand and
// the third marks F.
const Cas Cas_[] = {
    {"SIRET & NAF", "SIRET && NAF", "SIRET & NAF"},
    {"Cotisations sociales && fiscales", "Cotisations sociales && fiscales", "Cotisations sociales & fiscales"},
    {"&Dossier", "&Dossier", "Dossier"},
    {"Mark as R&ead", "Mark as R&ead", "Mark as Read"},
    {"Gestion du &stock", "Gestion du &stock", "Gestion du stock"},
    {"Noir &", "Noir &&", "Noir &"},
    {"Total &1", "Total &&1", "Total &1"},
    {"&&&Fermer", "&&&Fermer", "&Fermer"},
    {"Sans marque", "Sans marque", "Sans marque"},
};

} // namespace

TEST(Legende, VclCaptionsBecomeQtTextAndShownText)
{
    for (const Cas& c : Cas_) {
        EXPECT_EQ(LegendeQt(QString::fromUtf8(c.legende)), QString::fromUtf8(c.qt)) << c.legende;
        EXPECT_EQ(LegendeAffichee(QString::fromUtf8(c.legende)), QString::fromUtf8(c.affichee)) << c.legende;
    }
}

TEST(Legende, EveryKindOfControlShowsOneAmpersand)
{
    QWidget fenetre;
    auto* caseACocher = new QCheckBox(&fenetre);
    auto* bouton = new QPushButton(&fenetre);
    auto* groupe = new QGroupBox(&fenetre);
    auto* libre = new QLabel(&fenetre);
    auto* lie = new QLabel(&fenetre);
    // A QLabel interprets ampersands only when it has a buddy, so the two labels need different
    // text for the same display.
    lie->setBuddy(new QLineEdit(&fenetre));
    const QString legende = QStringLiteral("Cotisations sociales && fiscales");
    for (QWidget* controle : std::initializer_list<QWidget*>{caseACocher, bouton, groupe, libre, lie})
        DefinirLegende(controle, legende);
    DefinirLegende(&fenetre, legende);
    for (QWidget* controle : std::initializer_list<QWidget*>{caseACocher, bouton, lie})
        EXPECT_EQ(TexteLu(controle), QStringLiteral("Cotisations sociales & fiscales")) << controle->metaObject()->className();
    // Without a buddy the label draws its text as it is, so the pair must already be reduced to
    // one.
    EXPECT_EQ(libre->text(), QStringLiteral("Cotisations sociales & fiscales"));
    EXPECT_EQ(fenetre.windowTitle(), QStringLiteral("Cotisations sociales & fiscales"));
    EXPECT_EQ(groupe->title(), QStringLiteral("Cotisations sociales && fiscales"));
    // A doubled ampersand must not create an Alt shortcut.
    EXPECT_TRUE(caseACocher->shortcut().isEmpty());
}

TEST(Legende, ALetterAfterASingleAmpersandStaysTheShortcut)
{
    QWidget fenetre;
    auto* bouton = new QPushButton(&fenetre);
    DefinirLegende(bouton, QStringLiteral("&Fermer"));
    EXPECT_EQ(bouton->shortcut(), QKeySequence(Qt::ALT | Qt::Key_F));
    EXPECT_EQ(TexteLu(bouton), QStringLiteral("Fermer"));
    QMenu menu;
    DefinirLegende(&menu, QStringLiteral("Gestion du &stock"));
    EXPECT_EQ(menu.title(), QStringLiteral("Gestion du &stock"));
    QAction action;
    DefinirLegende(&action, QStringLiteral("Sauvegarder && fermer"));
    EXPECT_EQ(action.text(), QStringLiteral("Sauvegarder && fermer"));
    // Qt derives the icon text from the action's text with the marks resolved, which gives the
    // reading the user sees.
    EXPECT_EQ(action.iconText(), QStringLiteral("Sauvegarder & fermer"));
}
