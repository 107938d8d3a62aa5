/*
 * Checks the choice of icons and menus shown in the main window, from its storage in the "icones"
 * section of the settings to the layout it produces. The ChoixIcones tests call the read, save and
 * width functions without a window. The IconesTest ones go through the main window, either by
 * applying choices directly or by ticking boxes in the settings window. Section and EcrireSection
 * access the stored values directly, so that what the program wrote can be compared with what it
 * reads.
 */
#include "AppSettings.h"
#include "FAffichage.h"
#include "PrincipaleFixture.h"

#include <QCheckBox>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QToolButton>

namespace {

using Kind = ScriptedMessages::Kind;
using Valeurs = std::map<QString, QString>;

// The order matters: SixValeurs pairs these names with its texts by position, and ChoixDe takes
// its flags in the same order.
const QStringList NomsValeurs{"Article", "Rarod", "BdC", "Bdc Fournisseurs", "Fournisseurs", "Stock"};

Valeurs Section()
{
    const auto registre = OuvrirRegistre();
    registre->beginGroup(QStringLiteral("icones"));
    Valeurs valeurs;
    for (const QString& nom : registre->childKeys())
        valeurs[nom] = registre->value(nom).toString();
    return valeurs;
}

// Replaces the whole section. The removal comes first so that keys of an earlier case do not
// linger and change the number of values; an empty map leaves an empty section, as on a first
// launch.
void EcrireSection(const Valeurs& valeurs)
{
    const auto registre = OuvrirRegistre();
    registre->remove(QStringLiteral("icones"));
    registre->beginGroup(QStringLiteral("icones"));
    for (const auto& [nom, valeur] : valeurs)
        registre->setValue(nom, valeur);
}

// Needs at least six texts, since each name takes the text at its own index.
Valeurs SixValeurs(const QStringList& textes)
{
    Valeurs valeurs;
    for (int i = 0; i < NomsValeurs.size(); ++i)
        valeurs[NomsValeurs[i]] = textes[i];
    return valeurs;
}

// Built when the program starts, from NomsValeurs, so it must stay below that list: constants of
// one source file are initialised in the order they are written.
const Valeurs SixOui = SixValeurs({"Oui", "Oui", "Oui", "Oui", "Oui", "Oui"});

TChoixIcones ChoixDe(bool article, bool rarod, bool bdc, bool bdcFou, bool fournisseurs, bool stock)
{
    return TChoixIcones{article, rarod, bdc, bdcFou, fournisseurs, stock};
}

class IconesTest : public FenetrePrincipaleTest {
protected:
    int Gauche(const QString& nom) const { return Controle<QWidget>(nom)->x(); }
    // isHidden() tells whether the widget itself was hidden, whereas isVisible() would also be
    // false whenever a parent is not shown.
    bool Cache(const QString& nom) const { return Controle<QWidget>(nom)->isHidden(); }
    int LargeurPanneau() const { return Controle<QWidget>(QStringLiteral("AdvPanel1"))->width(); }
    QString TitreMenu(const QString& nom) const { return Controle<QMenu>(nom)->title(); }
};

} // namespace

// The number of values decides. With exactly six, each is true when it reads "oui" in any case,
// false for anything else such as "x", and the section stays as it is. With any other number, the
// stored values are ignored, all choices are true and the section becomes six Oui. The misnamed
// "article" still counts towards the six, but Article is not found and so reads as false.
TEST(ChoixIcones, TheSectionIsReadWhenItHoldsSixValuesAndRewrittenOtherwise)
{
    TestHome home;
    const struct {
        const char* cas;
        Valeurs stockees;
        TChoixIcones lus;
        Valeurs apres;
    } cas[] = {
        {"premier lancement", {}, ChoixDe(true, true, true, true, true, true), SixOui},
        {"six valeurs", SixValeurs({"oui", "Non", "OUI", "non", "x", "Oui"}), ChoixDe(true, false, true, false, false, true),
            SixValeurs({"oui", "Non", "OUI", "non", "x", "Oui"})},
        {"une valeur mal nommée",
            {{"article", "Oui"}, {"Rarod", "Oui"}, {"BdC", "Oui"}, {"Bdc Fournisseurs", "Oui"}, {"Fournisseurs", "Oui"}, {"Stock", "Non"}},
            ChoixDe(false, true, true, true, true, false),
            {{"article", "Oui"}, {"Rarod", "Oui"}, {"BdC", "Oui"}, {"Bdc Fournisseurs", "Oui"}, {"Fournisseurs", "Oui"}, {"Stock", "Non"}}},
        {"cinq valeurs", {{"Article", "Non"}, {"Rarod", "Non"}, {"BdC", "Non"}, {"Fournisseurs", "Non"}, {"Stock", "Non"}},
            ChoixDe(true, true, true, true, true, true), SixOui},
        {"sept valeurs",
            [] {
                Valeurs v = SixValeurs({"Non", "Non", "Non", "Non", "Non", "Non"});
                v["Autre"] = "Non";
                return v;
            }(),
            ChoixDe(true, true, true, true, true, true), SixOui},
    };
    for (const auto& c : cas) {
        EcrireSection(c.stockees);
        EXPECT_EQ(LireChoixIcones(), c.lus) << c.cas;
        // Compared after the read, as it is LireChoixIcones that may rewrite the section.
        EXPECT_EQ(Section(), c.apres) << c.cas;
    }
}

TEST(ChoixIcones, SavedChoicesAreReadBack)
{
    TestHome home;
    // Before any reading the section is empty: nothing is written.
    EnregistrerChoixIcones(ChoixDe(false, false, false, false, false, false));
    EXPECT_TRUE(Section().empty());

    // This read fills the empty section with its six values, after which saving has something to
    // update.
    LireChoixIcones();
    const TChoixIcones choix = ChoixDe(false, true, false, true, true, false);
    EnregistrerChoixIcones(choix);
    EXPECT_EQ(Section(), SixValeurs({"Non", "Oui", "Non", "Oui", "Oui", "Non"}));
    EXPECT_EQ(LireChoixIcones(), choix);
}

// The limit is 1100: all choices fail at 1099 and pass at 1100. Supplier orders do not count among
// the five, as the second case is still refused without them, while leaving out BdC is enough to
// pass at 1024.
TEST(ChoixIcones, TheFiveOptionalIconsTogetherNeedAWideScreen)
{
    const struct {
        TChoixIcones choix;
        int largeur;
        bool affichables;
    } cas[] = {
        {ChoixDe(true, true, true, true, true, true), 1099, false},
        {ChoixDe(true, true, true, false, true, true), 1024, false},
        {ChoixDe(true, true, true, true, true, true), 1100, true},
        {ChoixDe(true, true, false, true, true, true), 1024, true},
        {ChoixDe(false, false, false, false, false, false), 800, true},
    };
    for (const auto& c : cas)
        EXPECT_EQ(ChoixIconesAffichables(c.choix, c.largeur), c.affichables) << c.largeur;
}

// Icons sit 80 apart from x = 5, and each one hidden moves those after it 80 to the left: ImgAide
// goes from 885 to 805 without stock and to 485 with none of the five. The panel shrinks from 970
// by 80 per hidden icon, with 2 added back when stock is hidden: 970 - 80 + 2 = 892 without stock,
// 970 - 400 + 2 = 572 with none.
TEST_F(IconesTest, TheChosenIconsArePackedToTheLeftAndTheMenusFollow)
{
    TFrmPrincipale& fenetre = Fenetre();
    const struct {
        const char* cas;
        TChoixIcones choix;
        std::map<QString, int> gauches;
        int largeur;
        QString fiches;
        QString documents;
    } cas[] = {
        {"toutes", ChoixDe(true, true, true, true, true, true),
            {{"ImgArtInactif", 5}, {"ImgClientInactif", 165}, {"LblIcoCli", 165}, {"ImgFactActif", 565}, {"ImgAide", 885}}, 970,
            "&Articles / Clients", "&Rarod / BdC / Vuvovuda"},
        {"sans stock", ChoixDe(true, true, true, true, true, false),
            {{"ImgClientInactif", 85}, {"ImgClientActif", 85}, {"LblIcoCli", 85}, {"ImgAide", 805}}, 892, "&Articles / Clients",
            "&Rarod / BdC / Vuvovuda"},
        {"sans articles", ChoixDe(false, true, true, true, true, true), {{"ImgStockInactif", 5}}, 890, "&Clients", "&Rarod / BdC / Vuvovuda"},
        {"sans articles ni bons de commande", ChoixDe(false, true, false, true, true, true), {{"ImgStockInactif", 5}}, 810, "&Clients / Stock",
            "&Rarod / Vuvovuda"},
        {"articles et fournisseurs", ChoixDe(true, false, false, true, true, false),
            {{"ImgClientInactif", 85}, {"ImgFactInactif", 245}, {"LblIcoFact", 245}, {"ImgFourInactif", 325}, {"ImgDepenseInactif", 405}}, 732,
            "&Articles / Clients", "&Vuvovuda"},
        {"aucune", ChoixDe(false, false, false, false, false, false),
            {{"ImgClientInactif", 5}, {"ImgCCInactif", 85}, {"ImgFactInactif", 165}, {"ImgAide", 485}}, 572, "&Clients", "&Vuvovuda"},
        {"bons de commande seuls", ChoixDe(false, false, true, true, false, false), {{"ImgBdcInactif", 165}}, 652, "&Clients", "&BdC / Vuvovuda"},
    };
    for (const auto& c : cas) {
        // The same window goes through all the cases, so applying a choice must also bring back
        // what the previous one hid: stock, hidden in the second case, is at x = 5 in the third.
        fenetre.AppliquerAffichageIcones(c.choix);
        for (const auto& [nom, gauche] : c.gauches)
            EXPECT_EQ(Gauche(nom), gauche) << c.cas << " " << nom.toStdString();
        EXPECT_EQ(LargeurPanneau(), c.largeur) << c.cas;
        EXPECT_EQ(TitreMenu(QStringLiteral("Fiches1")), c.fiches) << c.cas;
        EXPECT_EQ(TitreMenu(QStringLiteral("DevisFactures2")), c.documents) << c.cas;
        EXPECT_EQ(Cache(QStringLiteral("ImgArtInactif")), !c.choix.Article) << c.cas;
        EXPECT_EQ(Cache(QStringLiteral("LblIcoStock")), !c.choix.Stock) << c.cas;
        EXPECT_EQ(Action(QStringLiteral("Articles2"))->isVisible(), c.choix.Article) << c.cas;
        EXPECT_EQ(Action(QStringLiteral("Gestiondustock1"))->isVisible(), c.choix.Stock) << c.cas;
        EXPECT_EQ(Action(QStringLiteral("Devis2"))->isVisible(), c.choix.Rarod) << c.cas;
        // N18 follows the same choice as Devis2.
        EXPECT_EQ(Action(QStringLiteral("N18"))->isVisible(), c.choix.Rarod) << c.cas;
        EXPECT_EQ(Action(QStringLiteral("BDC"))->isVisible(), c.choix.BdC) << c.cas;
        EXPECT_EQ(Action(QStringLiteral("Fournisseurs1"))->isVisible(), c.choix.Fournisseurs) << c.cas;
        // Only a running command shows a highlighted button.
        EXPECT_TRUE(Cache(QStringLiteral("ImgArtActif"))) << c.cas;
    }
}

// This choice has no icon of its own, so ImgAide and the panel width keep the values they have
// with everything shown.
TEST_F(IconesTest, TheSupplierOrdersChoiceOnlyShowsItsMenuItem)
{
    TFrmPrincipale& fenetre = Fenetre();
    EXPECT_TRUE(Action(QStringLiteral("BonsdecommandesFounisseurs1"))->isVisible());
    fenetre.AppliquerAffichageIcones(ChoixDe(true, true, true, false, true, true));
    EXPECT_FALSE(Action(QStringLiteral("BonsdecommandesFounisseurs1"))->isVisible());
    EXPECT_EQ(Gauche(QStringLiteral("ImgAide")), 885);
    EXPECT_EQ(LargeurPanneau(), 970);
}

// Opening the main window is enough: it reads the empty section, which fills it with six Oui.
TEST_F(IconesTest, TheFirstShowWritesTheSectionAndShowsEveryIcon)
{
    Fenetre();
    EXPECT_EQ(Section(), SixOui);
    EXPECT_EQ(LargeurPanneau(), 970);
    EXPECT_FALSE(Cache(QStringLiteral("ImgStockInactif")));
}

TEST_F(IconesTest, ChoicesTickedInTheWindowAreSavedAndAppliedAtOnce)
{
    Fenetre();
    OnNextModal([](QWidget* f) {
        EXPECT_EQ(f->windowTitle(), QStringLiteral("Affichage des menus"));
        for (const char* nom : {"CbxArticles", "CbxDevis", "CbxBdC", "CbxBdCFou", "CbxIcoFour", "CbxIcoStock"})
            EXPECT_TRUE(f->findChild<QCheckBox*>(QString::fromLatin1(nom))->isChecked()) << nom;
        // All boxes start ticked, so the space key unticks these two, which are the sixth and
        // fourth values of the section.
        QTest::keyClick(f->findChild<QCheckBox*>(QStringLiteral("CbxIcoStock")), Qt::Key_Space);
        QTest::keyClick(f->findChild<QCheckBox*>(QStringLiteral("CbxBdCFou")), Qt::Key_Space);
        QTest::mouseClick(f->findChild<QPushButton*>(QStringLiteral("BtnEnregistrer")), Qt::LeftButton);
    });
    Action(QStringLiteral("Paramtrage1"))->trigger();
    EXPECT_EQ(Section(), SixValeurs({"Oui", "Oui", "Oui", "Non", "Oui", "Non"}));
    EXPECT_TRUE(Cache(QStringLiteral("ImgStockInactif")));
    // The same position and width as the "sans stock" case above, reached here without restarting
    // the window.
    EXPECT_EQ(Gauche(QStringLiteral("ImgClientInactif")), 85);
    EXPECT_EQ(LargeurPanneau(), 892);
    EXPECT_FALSE(Action(QStringLiteral("BonsdecommandesFounisseurs1"))->isVisible());
    EXPECT_EQ(FrmAffichageMenu, nullptr);

    // The window opens on what was saved.
    OnNextModal([](QWidget* f) {
        EXPECT_FALSE(f->findChild<QCheckBox*>(QStringLiteral("CbxIcoStock"))->isChecked());
        EXPECT_TRUE(f->findChild<QCheckBox*>(QStringLiteral("CbxArticles"))->isChecked());
        QTest::keyClick(f, Qt::Key_Escape);
    });
    Action(QStringLiteral("Paramtrage1"))->trigger();
    EXPECT_TRUE(messages.calls().empty());
}

TEST_F(IconesTest, OnANarrowScreenTheFiveIconsAreRefusedAndTheWindowStaysOpen)
{
    // The refusal depends on the real screen: from 1100 up the five icons would be accepted and
    // the rest of the test would mean nothing.
    ASSERT_LT(QGuiApplication::primaryScreen()->size().width(), 1100);
    // Written before Fenetre(), which reads it. With stock alone left out, one tick in the window
    // reaches the five icons.
    EcrireSection(SixValeurs({"Oui", "Oui", "Oui", "Oui", "Oui", "Non"}));
    Fenetre();
    bool resteOuverte = false;
    OnNextModal([&resteOuverte](QWidget* f) {
        QTest::keyClick(f->findChild<QCheckBox*>(QStringLiteral("CbxIcoStock")), Qt::Key_Space);
        QTest::mouseClick(f->findChild<QPushButton*>(QStringLiteral("BtnEnregistrer")), Qt::LeftButton);
        // Noted between the two clicks, since BtnAnnuler then closes the window whatever the
        // refusal did.
        resteOuverte = f->isVisible();
        QTest::mouseClick(f->findChild<QPushButton*>(QStringLiteral("BtnAnnuler")), Qt::LeftButton);
    });
    Action(QStringLiteral("Paramtrage1"))->trigger();
    EXPECT_TRUE(resteOuverte);
    EXPECT_EQ(messages.textsOf(Kind::Erreur),
        QStringList{QStringLiteral("La résolution de votre écran ne vous permet pas d'afficher toutes les icônes, veuillez sélectionner au "
                                   "maximum 4 icônes")});
    // The refused choice must reach neither the stored section nor the icons on screen.
    EXPECT_EQ(Section(), SixValeurs({"Oui", "Oui", "Oui", "Oui", "Oui", "Non"}));
    EXPECT_TRUE(Cache(QStringLiteral("ImgStockInactif")));
}

// Each pass unticks Articles and leaves by another button. The section must still hold six Oui and
// the icon must still show, so nothing of the first pass carries over into the second.
TEST_F(IconesTest, CancellingOrClosingTheWindowSavesNothing)
{
    Fenetre();
    for (const char* fermeture : {"BtnAnnuler", "BtnQuitter"}) {
        OnNextModal([fermeture](QWidget* f) {
            QTest::keyClick(f->findChild<QCheckBox*>(QStringLiteral("CbxArticles")), Qt::Key_Space);
            QTest::mouseClick(f->findChild<QPushButton*>(QString::fromLatin1(fermeture)), Qt::LeftButton);
        });
        Action(QStringLiteral("Paramtrage1"))->trigger();
        EXPECT_EQ(Section(), SixOui) << fermeture;
        EXPECT_FALSE(Cache(QStringLiteral("ImgArtInactif"))) << fermeture;
    }
}
