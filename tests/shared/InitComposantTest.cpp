// The add-on's look pass on a test form holding one control of each class it styles, read from
// what the controls draw; the rules each class takes and their order; the form's queries.
#include "AdvEdit.h"
#include "ComposantsComplement.h"
#include "CouleursComplement.h"
#include "Field.h"
#include "Query.h"
#include "ScratchDatabase.h"
#include "UComponentsFiche.h"

#include <QLineEdit>

#include <gtest/gtest.h>

namespace {

// Puts controls of the styled classes on one form, runs InitComposant on it and reads the result
// from settings, palettes and painted pixels. Controle creates each control under an object name,
// which matters because some rules depend on it; Rendu takes a picture and Contient searches it
// for an exact colour. The fixture joins the form to two databases told apart by a single row, so
// a query's answer shows which connection it used. Two tests do without the fixture: one reads the
// table of rules directly, the other checks that a form of plain Qt widgets is left alone.
template <class T> T* Controle(QWidget* parent, const char* nom, QRect place, const QString& texte = {})
{
    auto* c = new T(parent);
    c->setObjectName(QLatin1String(nom));
    c->setGeometry(place);
    // Compiled only for classes that have setText; for the others a text given here is silently
    // dropped.
    if constexpr (requires { c->setText(texte); })
        if (!texte.isEmpty())
            c->setText(texte);
    return c;
}

bool Contient(const QImage& image, const QColor& couleur, QRect zone = {})
{
    // The default rectangle is null and stands for the whole image. A rectangle given by the
    // caller must lie inside the image.
    if (zone.isNull())
        zone = image.rect();
    // bottom() and right() are the last row and column inside the rectangle, hence the inclusive
    // bounds.
    for (int y = zone.top(); y <= zone.bottom(); ++y)
        for (int x = zone.left(); x <= zone.right(); ++x)
            if (image.pixelColor(x, y) == couleur)
                return true;
    return false;
}

QImage Rendu(QWidget* w)
{
    return w->grab().toImage();
}

// The test form: what an add-on screen holds, one of each.
struct FormeEssai : QWidget {
    // The members below are initialised before this body runs, so the children already exist when
    // the form gets its size and white background.
    FormeEssai()
    {
        resize(900, 540);
        setAutoFillBackground(true);
        QPalette blanc = palette();
        blanc.setColor(QPalette::Window, Qt::white);
        setPalette(blanc);
    }
    TPanel* pnlToolbar = Controle<TPanel>(this, "pnlToolbar", {0, 0, 900, 50});
    // Members are initialised in the order they are declared, so a parent such as pnlToolbar, SV
    // or TabPage has to stay above the controls placed in it.
    TLabel* lblTitle = Controle<TLabel>(pnlToolbar, "lblTitle", {68, 12, 300, 26}, QStringLiteral("GESTION DES ADHÉRENTS"));
    TLabel* LblObligatoires = Controle<TLabel>(this, "LblObligatoires", {10, 60, 200, 20}, QStringLiteral("* Champs obligatoires"));
    TLabel* LblNom = Controle<TLabel>(this, "LblNom", {10, 85, 200, 20}, QStringLiteral("Nom"));
    TAdvGlowButton* BtnParametrage = Controle<TAdvGlowButton>(this, "BtnParametrage", {10, 110, 80, 40});
    // Differs from the button above only in the case of its letters, which the tile test relies
    // on.
    TAdvGlowButton* btnparametrage = Controle<TAdvGlowButton>(this, "btnparametrage", {100, 110, 80, 40});
    TAdvGlowButton* BtnRetourListe = Controle<TAdvGlowButton>(this, "BtnRetourListe", {190, 110, 160, 40}, QStringLiteral("Retour à la liste"));
    // The object name differs from the member name, and there is no caption; the arrow test needs
    // a back button without text.
    TAdvGlowButton* BtnRetour = Controle<TAdvGlowButton>(this, "BtnRetourListe2", {360, 110, 40, 40});
    TAdvPanel* PnlChiffresCles1 = Controle<TAdvPanel>(this, "PnlChiffresCles1", {10, 160, 100, 40});
    TAdvPanel* AdvPanelFiche = Controle<TAdvPanel>(this, "AdvPanelFiche", {120, 160, 100, 40});
    TPanel* PnlFond = Controle<TPanel>(this, "PnlFond", {230, 160, 100, 40});
    TAdvEdit* EdCode = Controle<TAdvEdit>(this, "EdCode", {10, 210, 100, 24});
    TDBAdvEdit* EdNom = Controle<TDBAdvEdit>(this, "EdNom", {120, 210, 100, 24});
    TDBPlannerDatePicker* EdDate = Controle<TDBPlannerDatePicker>(this, "EdDate", {230, 210, 120, 24});
    TAdvEditBtn* EdRecherche = Controle<TAdvEditBtn>(this, "EdRecherche", {360, 210, 120, 24});
    TAdvDBLookupComboBox* CbCommune = Controle<TAdvDBLookupComboBox>(this, "CbCommune", {10, 240, 120, 24});
    TAdvComboBox* CbMode = Controle<TAdvComboBox>(this, "CbMode", {140, 240, 120, 24});
    TDBAdvGrid* DbgListe = Controle<TDBAdvGrid>(this, "DbgListe", {10, 270, 300, 100});
    TSplitView* SV = Controle<TSplitView>(this, "SV", {600, 50, 190, 300});
    TCategoryButtons* catMenuItems = new TCategoryButtons(50, SV);
    TAdvSmoothTabPager* TabPage = Controle<TAdvSmoothTabPager>(this, "TabPage", {320, 270, 100, 100});
    TAdvSmoothTabPage* AdvListe = Controle<TAdvSmoothTabPage>(TabPage, "AdvListe", {0, 0, 100, 100});
    TDBText* TxtTotal = Controle<TDBText>(this, "TxtTotal", {430, 270, 100, 20});
    TToggleSwitch* TsActif = Controle<TToggleSwitch>(this, "TsActif", {430, 300, 60, 20});
    TAdvGroupBox* GbAdresse = Controle<TAdvGroupBox>(this, "GbAdresse", {10, 380, 100, 60});
    TGroupBox* GbAutre = Controle<TGroupBox>(this, "GbAutre", {120, 380, 100, 60});
    TDBAdvOfficeRadioGroup* RgCivilite = Controle<TDBAdvOfficeRadioGroup>(this, "RgCivilite", {230, 380, 100, 60});
    TRadioButton* RbOui = Controle<TRadioButton>(this, "RbOui", {340, 380, 60, 20});
    TAdvOfficeRadioButton* RbNon = Controle<TAdvOfficeRadioButton>(this, "RbNon", {340, 400, 60, 20});
    TDBAdvOfficeCheckBox* CkDbActif = Controle<TDBAdvOfficeCheckBox>(this, "CkDbActif", {410, 380, 60, 20});
    TAdvOfficeCheckBox* CkActif = Controle<TAdvOfficeCheckBox>(this, "CkActif", {410, 400, 60, 20});
    TAdvSmoothExpanderPanel* ExpDetail = Controle<TAdvSmoothExpanderPanel>(this, "ExpDetail", {480, 380, 100, 60});
    TAdvScrollBox* SbDetail = Controle<TAdvScrollBox>(this, "SbDetail", {590, 380, 100, 60});
    TActionManager* ActionManager1 = new TActionManager(this);
    TAdvSpinEdit* SpNombre = Controle<TAdvSpinEdit>(this, "SpNombre", {10, 450, 80, 24});
    TAdvSmoothProgressBar* PbAvance = Controle<TAdvSmoothProgressBar>(this, "PbAvance", {100, 450, 200, 20});
    // Not a visible control, so it has no place on the form, but the form owns it like the rest.
    TQuery* QrListe = new TQuery(this);
};

class InitComposantForme : public ::testing::Test {
protected:
    // Both databases hold the same table with a different row, so one SQL text gives a different
    // answer on each.
    ScratchDatabase conception{
        {QStringLiteral("CREATE TABLE ORIGINE (NOM VARCHAR(10))"), QStringLiteral("INSERT INTO ORIGINE VALUES ('conception')")}};
    ScratchDatabase complement{
        {QStringLiteral("CREATE TABLE ORIGINE (NOM VARCHAR(10))"), QStringLiteral("INSERT INTO ORIGINE VALUES ('complement')")}};
    std::unique_ptr<TDatabase> baseConception = conception.connect(QStringLiteral("conception"));
    std::unique_ptr<TDatabase> baseComplement = complement.connect(QStringLiteral("complement"));
    // Declared last so that it is destroyed first: the form and its query go before the
    // connections, and these before the databases.
    FormeEssai forme;

    // A test that needs a particular starting state, such as an open query, must set it before
    // this call.
    void Initialiser()
    {
        forme.show();
        InitComposant(forme, *baseComplement);
    }
};

TEST_F(InitComposantForme, TitleBarIsAccentWithItsLightTitle)
{
    // Makes sure the title colour is absent beforehand, otherwise finding it afterwards would
    // prove nothing.
    ASSERT_FALSE(Contient(Rendu(forme.pnlToolbar), QColor(244, 237, 222)));
    Initialiser();
    const QImage bandeau = Rendu(forme.pnlToolbar);
    EXPECT_EQ(bandeau.pixelColor(5, 5), QColor(203, 117, 117));
    // This point lies inside the title label, which starts at (68, 12), so the label must show the
    // accent behind its text as well.
    EXPECT_EQ(bandeau.pixelColor(70, 14), QColor(203, 117, 117));
    // One exact pixel is enough, since the edges of drawn letters are blended with the background.
    EXPECT_TRUE(Contient(bandeau, QColor(244, 237, 222), QRect(68, 12, 300, 26)));
    EXPECT_EQ(forme.lblTitle->font().family(), QStringLiteral("Segoe UI"));
}

TEST_F(InitComposantForme, RequiredFieldsLabelIsRedAndTheOthersSlate)
{
    Initialiser();
    EXPECT_TRUE(Contient(Rendu(forme.LblObligatoires), QColor(255, 0, 0)));
    EXPECT_FALSE(Contient(Rendu(forme.LblNom), QColor(255, 0, 0)));
    EXPECT_EQ(forme.LblNom->palette().color(QPalette::WindowText), CouleurWindows(4732981));
}

TEST_F(InitComposantForme, TileNamesCountLetterCaseAndBandNamesDoNot)
{
    Initialiser();
    struct Cas {
        QWidget* controle;
        QColor fond;
    };
    // The first two names have the same letters in a different case, yet only the first takes the
    // accent. The panels show that PnlChiffresCles1 gets the grey tile while the other two stay
    // white.
    for (const Cas& c : {Cas{forme.BtnParametrage, QColor(203, 117, 117)}, Cas{forme.btnparametrage, Qt::white},
             Cas{forme.PnlChiffresCles1, QColor(245, 245, 245)}, Cas{forme.AdvPanelFiche, Qt::white}, Cas{forme.PnlFond, Qt::white}}) {
        SCOPED_TRACE(c.controle->objectName().toStdString());
        const QImage image = Rendu(c.controle);
        // None of these controls was given a text, so the centre pixel is the face itself.
        EXPECT_EQ(image.pixelColor(image.width() / 2, image.height() / 2), c.fond);
    }
}

TEST_F(InitComposantForme, BackButtonShowsTheBlackArrowBesideItsCaptionAndTheAquaOneAlone)
{
    Initialiser();
    const QColor noir(0, 0, 0), aqua(0, 255, 255);
    const QImage legende = Rendu(forme.BtnRetourListe);
    // A 24 pixel icon centred in the 40 pixel height starts at row (40 - 24) / 2 = 8.
    const QRect icone(6, 8, 24, 24);
    // Black is searched only within the icon, so that dark caption pixels cannot pass for the
    // arrow; aqua must be absent from the whole button.
    EXPECT_TRUE(Contient(legende, noir, icone));
    EXPECT_FALSE(Contient(legende, aqua));
    const QImage seul = Rendu(forme.BtnRetour);
    EXPECT_TRUE(Contient(seul, aqua));
    EXPECT_FALSE(Contient(seul, noir));
    EXPECT_EQ(LireReglage(*forme.BtnRetourListe, "ImageIndex").toInt(), 9);
}

TEST_F(InitComposantForme, DatePickerTakesItsOwnRuleThenTheEditWithButtonRule)
{
    Initialiser();
    // The picker takes two rules in turn, so a setting made by both keeps the value of the second,
    // while one made only by the first survives.
    const QImage image = Rendu(forme.EdDate);
    EXPECT_EQ(image.pixelColor(0, image.height() / 2), QColor(171, 171, 171));
    EXPECT_EQ(CouleurReglage(*forme.EdDate, "FocusBorderColor"), CouleurWindows(7697867));
    EXPECT_EQ(CouleurReglage(*forme.EdDate, "FontColor"), CouleurWindows(4732981));
    EXPECT_EQ(CouleurReglage(*forme.EdDate, "ButtonColorHot"), Couleurs::Blanc());
    EXPECT_TRUE(LireReglage(*forme.EdDate, "ReturnIsTab").toBool());
    // The calendar keeps what its own rule gave it.
    EXPECT_EQ(CouleurReglage(*forme.EdDate->Calendar, "SelectColor"), CouleurWindows(1071537));
    EXPECT_EQ(LireReglage(*forme.EdDate->Calendar, "StartDay").toInt(), 1);
    EXPECT_EQ(LireReglage(*forme.EdDate->Calendar, "HintPrevMonth").toString(), QStringLiteral("Mois précédent"));
    EXPECT_EQ(forme.EdDate->maxLength(), 10);
}

TEST_F(InitComposantForme, DataAwareEditTakesTheEditRuleThenItsOwn)
{
    Initialiser();
    // The data-aware edit goes through the same checks as the plain one, to show that it receives
    // the general edit rule too.
    for (QLineEdit* edit : std::initializer_list<QLineEdit*>{forme.EdCode, forme.EdNom}) {
        SCOPED_TRACE(edit->objectName().toStdString());
        EXPECT_EQ(CouleurReglage(*edit, "BorderColor"), CouleurWindows(11250603));
        EXPECT_EQ(edit->palette().color(QPalette::Text), CouleurWindows(4732981));
        EXPECT_EQ(edit->font().family(), QStringLiteral("Segoe UI"));
    }
    EXPECT_FALSE(LireReglage(*forme.EdCode, "ClearFieldOnInsert").isValid());
    // An unset setting also converts to false, so its presence has to be checked before its value.
    ASSERT_TRUE(LireReglage(*forme.EdNom, "ClearFieldOnInsert").isValid());
    EXPECT_FALSE(LireReglage(*forme.EdNom, "ClearFieldOnInsert").toBool());
}

TEST_F(InitComposantForme, SideMenuAndItsButtons)
{
    // Starts from values other than the expected ones, so the test passes only if the look pass
    // overwrites them: 5 becomes 100 and false becomes true.
    Regler(*forme.SV, {{"AnimationStep", 5}, {"UseAnimation", false}});
    Initialiser();
    EXPECT_EQ(forme.SV->AnimationStep(), 100);
    EXPECT_EQ(forme.SV->AnimationDelay(), 10);
    EXPECT_TRUE(forme.SV->UseAnimation());
    // Near the top left corner, where the menu's own background is expected rather than a button.
    EXPECT_EQ(Rendu(forme.SV).pixelColor(2, 2), CouleurWindows(13093283));
    EXPECT_EQ(CouleurReglage(*forme.catMenuItems, "HotButtonColor"), CouleurWindows(7697867));
}

TEST_F(InitComposantForme, OpenQueryIsClosedAndRunsOnTheAddOnsConnection)
{
    // Opened on the other connection first, where the row reads 'conception', so the pass meets an
    // active query.
    forme.QrListe->SetDatabase(baseConception.get());
    forme.QrListe->SetSQL(QStringLiteral("SELECT NOM FROM ORIGINE"));
    forme.QrListe->Open();
    Initialiser();
    // The pass leaves the query closed; whoever needs its rows has to open it again.
    EXPECT_FALSE(forme.QrListe->Active());
    EXPECT_EQ(forme.QrListe->DatabaseName, QStringLiteral("VADOVUZADO"));
    forme.QrListe->Open();
    // The SQL text is unchanged, so the different row proves that the query really runs on the new
    // connection, beyond its name.
    EXPECT_EQ(forme.QrListe->FieldByName(QStringLiteral("NOM")).AsString(), QStringLiteral("complement"));
}

TEST(InitComposantRegles, EachClassTakesTheRulesOfWhatItIsInTheirOrder)
{
    QWidget parent;
    // Goes through the rules in table order and keeps the routine of each one that accepts the
    // object, so the list shows both which rules apply and in what sequence.
    const auto routines = [](const QObject& c) {
        QStringList noms;
        for (const RegleComposant& r : ReglesComposants())
            if (r.EstDeClasse(c))
                noms << QLatin1String(r.Routine);
        return noms;
    };
    struct Cas {
        QObject* objet;
        QStringList attendues;
    };
    // An object can match several rules: a TDBAdvEdit takes the general edit rule and then its
    // own, while a TAdvEdit takes only the first. Plain Qt classes match none. The objects belong
    // to parent, which deletes them.
    const std::vector<Cas> cas{
        {new TDBAdvEdit(&parent), {"UCAdvEdit", "UCAdvDBEdit"}},
        {new TAdvEdit(&parent), {"UCAdvEdit"}},
        {new TDBPlannerDatePicker(&parent), {"UCAdvDBPlannerDatePicker", "UCAdvEditBtn"}},
        {new TDBAdvOfficeRadioGroup(&parent), {"UCADVGroupBox", "UCDBADVOfficeRadioGroup"}},
        {new TAdvPanel(&parent), {"UCAdvPanel"}},
        {new TPanel(&parent), {"UCPanel"}},
        {new TAdvSmoothTabPage(&parent), {"UCADVSmoothTabPage"}},
        {new TQuery(&parent), {"UInitFDQuery"}},
        {new TActionManager(&parent), {"UActionManager"}},
        {new QLineEdit(&parent), {}},
        {new QLabel(&parent), {}},
    };
    for (const Cas& c : cas)
        EXPECT_EQ(routines(*c.objet), c.attendues) << c.objet->metaObject()->className();
    // An ASSERT, because the positions read below are valid only if the table has its full length.
    ASSERT_EQ(ReglesComposants().size(), 30u);
    EXPECT_STREQ(ReglesComposants().front().Routine, "UInitFDQuery");
    // Together with the first and last entries this pins the order at three points, so a rule
    // added or moved before this one is noticed.
    EXPECT_STREQ(ReglesComposants()[14].Routine, "UCAdvDBGrid");
    EXPECT_STREQ(ReglesComposants().back().Routine, "UCAdvSmoothProgressBar");
}

TEST(InitComposantSansClasse, FormOfNoListedClassIsUnchanged)
{
    ScratchDatabase fichier{{QStringLiteral("CREATE TABLE T (A INTEGER)")}};
    auto base = fichier.connect();
    // Only plain Qt widgets are used here, classes for which the previous test expects no rule or
    // which the table does not list.
    QWidget forme;
    forme.resize(300, 120);
    auto* label = new QLabel(QStringLiteral("Nom"), &forme);
    auto* edit = new QLineEdit(QStringLiteral("Dupont"), &forme);
    edit->move(0, 30);
    auto* bouton = new QPushButton(QStringLiteral("OK"), &forme);
    bouton->move(0, 60);
    forme.show();
    // Taken once the form is shown, so that the look pass is the only thing between the two
    // pictures.
    const QImage avant = Rendu(&forme);
    const QFont police = label->font();
    InitComposant(forme, *base);
    // Compares the whole picture pixel by pixel, so a change of colour, font or place in any child
    // would show.
    EXPECT_EQ(Rendu(&forme), avant);
    EXPECT_EQ(label->font(), police);
    // A dynamic property left on a child would show that a setting had been stored on it, even if
    // nothing drawn had changed.
    for (QObject* o : forme.findChildren<QObject*>())
        EXPECT_TRUE(o->dynamicPropertyNames().isEmpty()) << o->metaObject()->className();
}

} // namespace
