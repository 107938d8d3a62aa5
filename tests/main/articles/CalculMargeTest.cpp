// The margin calculator of the data module on the real procedures: one row per step up to the
// end value, each mode priced by its procedure, the entry errors, and the tariff left as it was.
#include "ArticlesFixture.h"
#include "Classeur.h"
#include "FArtTarif.h"
#include "FCalcQte.h"
#include "ModalDriver.h"

#include <QDir>
#include <QDoubleSpinBox>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QJsonArray>

namespace {

using Mode = TMdArticles::TModeCalculMarge;

// An article and one tariff appended but not posted, as while the user is still typing. The
// article's purchase price (100) differs from the tariff's cost (80), so an expected value shows
// which of the two a mode has used.
struct CalculMarge : ModuleArticles {
    void SetUp() override
    {
        ModuleArticles::SetUp();
        if (HasFatalFailure())
            return;
        // Training and chamber rates stay at 0, so the charges are exactly 10 % of the gross
        // price: 13 on 130.
        taux(10);
        md->TblArticles.Append();
        art("TYPE_ART").SetAsString(QStringLiteral("Biens"));
        art("ART_PRIX_ACHAT").SetAsFloat(100);
        art("ART_PRIX_BRUT").SetAsFloat(130);
        md->TblArtTarif.Append();
        tar("ART_TAR_LIB").SetAsString(QStringLiteral("Public"));
        tar("PRIX_REVIENT").SetAsFloat(80);
        tar("ART_PRIX_BRUT").SetAsFloat(130);
    }
    // Rang counts from 0 while record numbers count from 1, hence the shift. The call moves the
    // cursor of CdsCalculMarge and leaves it on the row read.
    double ligne(int Rang, const char* Nom)
    {
        md->CdsCalculMarge.SetRecNo(Rang + 1);
        return md->CdsCalculMarge.FieldByName(QString::fromLatin1(Nom)).AsFloat();
    }
};

TEST_F(CalculMarge, OneRowForEachStepUpToTheEndValueIncluded)
{
    // The row count is the number of whole steps between the bounds, plus one: 1 to 10 by 0.5
    // gives 18 + 1 = 19. The 0.1 step has no exact binary form, so a plain running sum could miss
    // the end value 2. Equal bounds give a single row, and 1 to 1.95 by 0.5 stops at 1.5 because 2
    // would pass the end.
    const struct {
        double de, a, pas;
        int lignes;
        double derniere;
    } cas[] = {{1, 10, 1, 10, 10}, {1, 10, 0.5, 19, 10}, {1, 2, 0.1, 11, 2}, {3, 3, 1, 1, 3}, {1, 1.95, 0.5, 2, 1.5}};
    for (const auto& c : cas) {
        md->CalculerMarges(Mode::ParQuantite, c.de, c.a, c.pas);
        ASSERT_EQ(md->CdsCalculMarge.RecordCount(), c.lignes) << c.de << " à " << c.a << " par " << c.pas;
        EXPECT_DOUBLE_EQ(ligne(0, "ART_QTE"), c.de);
        EXPECT_DOUBLE_EQ(ligne(c.lignes - 1, "ART_QTE"), c.derniere) << c.pas;
    }
}

TEST_F(CalculMarge, EachModePricesItsRowWithItsProcedure)
{
    // The three price modes describe the same sale from different entries. With a cost of 80, a 50
    // % gross margin gives 120 gross; 10 % contributions take 12, leaving 108 net and 108 - 80 =
    // 28 of net margin. For two units the margin rate stays (130 - 80) / 80 = 62.5 %, while the
    // amounts double: 260 - 26 = 234, then 234 - 160 = 74.
    const struct {
        Mode mode;
        double valeur;
        double qte, achat, brut, margeBrute, cotisations, net, margeNetteEuros;
    } cas[] = {
        // The whole quantity: twice the cost and twice the article row's gross price.
        {Mode::ParQuantite, 2, 2, 160, 260, 62.5, 26, 234, 74},
        // The article's purchase price shown, the tariff's cost priced.
        {Mode::ParPrixBrut, 120, 1, 100, 120, 50, 12, 108, 28},
        {Mode::ParPrixNet, 108, 1, 80, 120, 50, 12, 108, 28},
        {Mode::ParMargeBrute, 50, 1, 100, 120, 50, 12, 108, 28},
    };
    for (const auto& c : cas) {
        // The same value for both bounds yields exactly one row, whatever the step.
        md->CalculerMarges(c.mode, c.valeur, c.valeur, 1);
        ASSERT_EQ(md->CdsCalculMarge.RecordCount(), 1) << c.mode;
        EXPECT_DOUBLE_EQ(ligne(0, "ART_QTE"), c.qte) << c.mode;
        EXPECT_DOUBLE_EQ(ligne(0, "ART_PRIX_ACHAT"), c.achat) << c.mode;
        EXPECT_DOUBLE_EQ(ligne(0, "ART_PRIX_BRUT"), c.brut) << c.mode;
        EXPECT_DOUBLE_EQ(ligne(0, "MARGE_BRUT"), c.margeBrute) << c.mode;
        EXPECT_DOUBLE_EQ(ligne(0, "MNT_CHARGES_SOC"), c.cotisations) << c.mode;
        EXPECT_DOUBLE_EQ(ligne(0, "ART_PRIX_VENTE"), c.net) << c.mode;
        EXPECT_DOUBLE_EQ(ligne(0, "MARGE_NET_EUROS"), c.margeNetteEuros) << c.mode;
    }
}

TEST_F(CalculMarge, TheTariffBeingEditedStaysAsItWas)
{
    // Read before the calculation, since the net price and the margin were not set by the fixture
    // and have no fixed number to compare with.
    const double brut = tar("ART_PRIX_BRUT").AsFloat(), net = tar("ART_PRIX_VENTE").AsFloat(), marge = tar("ART_MARGE_BRUT").AsFloat();
    // The range runs from 100 to 200 and so passes through prices other than the tariff's 130; a
    // calculation that wrote its trial prices into the tariff row would show below.
    md->CalculerMarges(Mode::ParPrixBrut, 100, 200, 10);
    EXPECT_EQ(md->CdsCalculMarge.RecordCount(), 11);
    EXPECT_DOUBLE_EQ(tar("ART_PRIX_BRUT").AsFloat(), brut);
    EXPECT_DOUBLE_EQ(tar("ART_PRIX_VENTE").AsFloat(), net);
    EXPECT_DOUBLE_EQ(tar("ART_MARGE_BRUT").AsFloat(), marge);
    EXPECT_DOUBLE_EQ(tar("PRIX_REVIENT").AsFloat(), 80);
}

TEST_F(CalculMarge, TheExportOfAnUnsavedArticleCarriesItsPlaceholderCode)
{
    art("ART_CODE").SetAsString(CodeArticleProvisoire);
    md->CalculerMarges(Mode::ParQuantite, 1, 3, 1);
    // Placed on the middle row so that the check after the export can tell a restored cursor from
    // one left at the first or last row.
    md->CdsCalculMarge.SetRecNo(2);
    int faits = 0;
    // The callback receives the rows done and the total; its last call must report all 3.
    const QString fichier = md->ExporterCalculMarge([&faits](int Faits, int Total) {
        EXPECT_EQ(Total, 3);
        faits = Faits;
    });
    EXPECT_EQ(QFileInfo(fichier).fileName(), QStringLiteral("export_calcul_tarif_article_TEMPO_9999.xlsx"));
    EXPECT_EQ(faits, 3);
    EXPECT_EQ(md->CdsCalculMarge.RecNo(), 2);
    // The file is read back from disk, giving one heading row and three data rows, so index 3 is
    // the row for three units.
    const QJsonArray lignes = LuParOpenpyxl(fichier);
    ASSERT_EQ(lignes.size(), 4);
    EXPECT_EQ(lignes[0].toArray()[0].toString(), QStringLiteral("Quantité"));
    EXPECT_EQ(lignes[0].toArray()[9].toString(), QStringLiteral("Marge nette (€)"));
    // Three units: three times the cost, three times the gross price, the contributions of the whole.
    const QJsonArray troisieme = lignes[3].toArray();
    // Traced from the tariff: 3 × 80 = 240, 3 × 130 = 390, 10 % of that is 39, and 390 - 39 = 351.
    EXPECT_DOUBLE_EQ(troisieme[0].toDouble(), 3);
    EXPECT_DOUBLE_EQ(troisieme[1].toDouble(), 240);
    EXPECT_DOUBLE_EQ(troisieme[2].toDouble(), 390);
    EXPECT_DOUBLE_EQ(troisieme[4].toDouble(), 39);
    EXPECT_DOUBLE_EQ(troisieme[7].toDouble(), 351);
}

TEST_F(CalculMarge, TheTariffWindowOpensTheCalculatorWhoseModesSetTheirDefaults)
{
    auto* tarif = new TFrmArtTarif;
    tarif->show();
    // Registered before the click that opens the calculator, because that click does not return
    // until the modal window closes. The checks inside therefore run while the button's handler is
    // still active.
    OnNextModal(QStringLiteral("FrmCalcQte"), [this](QWidget* fenetre) {
        // The box shows the tariff's cost, 80, not the article's purchase price of 100.
        EXPECT_EQ(Control<QLineEdit>(fenetre, QStringLiteral("EdPrixAchat"))->text(), QStringLiteral("80"));
        EXPECT_EQ(Control<QLineEdit>(fenetre, QStringLiteral("EdDe"))->text(), QStringLiteral("1"));
        EXPECT_EQ(Control<QLineEdit>(fenetre, QStringLiteral("EdA"))->text(), QStringLiteral("10"));
        TypeText(fenetre, QStringLiteral("EdDe"), QStringLiteral("abc"));
        ClickButton(fenetre, QStringLiteral("BtnLancer"));
        EXPECT_EQ(messages.textsOf(ScriptedMessages::Kind::Erreur),
            QStringList{QStringLiteral("Vous devez renseigner le champ \"Quantité de\" avec une valeur numérique")});
        TypeText(fenetre, QStringLiteral("EdDe"), QStringLiteral("1"));
        TypeText(fenetre, QStringLiteral("EdA"), QStringLiteral("2"));
        Control<QDoubleSpinBox>(fenetre, QStringLiteral("SEIncrement"))->setValue(0.1);
        ClickButton(fenetre, QStringLiteral("BtnLancer"));
        EXPECT_EQ(md->CdsCalculMarge.RecordCount(), 11);
        // Another mode empties the rows and takes its bounds from the article row.
        ClickButton(fenetre, QStringLiteral("RgChoix1"));
        EXPECT_TRUE(md->CdsCalculMarge.IsEmpty());
        EXPECT_EQ(Control<QLabel>(fenetre, QStringLiteral("LblDe"))->text(), QStringLiteral("Prix de vente brut de"));
        // The default bounds lie 5 % either side of the gross price: 130 × 0.95 = 123.5 and 130 ×
        // 1.05 = 136.5, shown with a decimal comma.
        EXPECT_EQ(Control<QLineEdit>(fenetre, QStringLiteral("EdDe"))->text(), QStringLiteral("123,5"));
        EXPECT_EQ(Control<QLineEdit>(fenetre, QStringLiteral("EdA"))->text(), QStringLiteral("136,5"));
        Control<QDoubleSpinBox>(fenetre, QStringLiteral("SEIncrement"))->setValue(1);
        ClickButton(fenetre, QStringLiteral("BtnLancer"));
        // From 123.5 to 136.5 by 1 there are 13 steps, hence 14 rows.
        EXPECT_EQ(md->CdsCalculMarge.RecordCount(), 14);
        ClickButton(fenetre, QStringLiteral("BtnExport"));
        const QStringList infos = messages.textsOf(ScriptedMessages::Kind::Info);
        ASSERT_EQ(infos.size(), 1);
        EXPECT_TRUE(infos[0].startsWith(QStringLiteral("Exportation Excel terminée, votre fichier se trouve dans le répertoire ")))
            << infos[0].toStdString();
        // The directory is taken from the message itself, as everything after the first
        // "répertoire ". The 15 lines read are the 14 rows and the heading.
        EXPECT_EQ(LuParOpenpyxl(QDir(infos[0].section(QStringLiteral("répertoire "), 1))
                                    .filePath(QStringLiteral("export_calcul_tarif_article_%1.xlsx").arg(art("ART_CODE").AsString())))
                      .size(),
            15);
        ClickButton(fenetre, QStringLiteral("BtnFermer"));
    });
    ClickButton(tarif, QStringLiteral("BtnCalcQte"));
    // Closing the window must also reset its global pointer.
    EXPECT_EQ(FrmCalcQte, nullptr);
    EXPECT_DOUBLE_EQ(tar("ART_PRIX_BRUT").AsFloat(), 130);
    EXPECT_DOUBLE_EQ(tar("PRIX_REVIENT").AsFloat(), 80);
    // The window was created without a parent, so the test deletes it, before TearDown destroys
    // the data module.
    delete tarif;
}

// A plain TEST is enough: the check is a static function working on the texts and the step alone,
// with no module instance or database.
TEST(CalculMargeSaisie, EntryErrorsNameTheBoxAtFault)
{
    // surDebut tells which box is at fault: true for the start, false otherwise, including for a
    // wrong step. Bounds in the wrong order, such as 11 to 10, are blamed on the start box
    // although the message opens with "A". The last case is valid and returns an empty message:
    // blanks around a number are ignored, and both comma and point serve as decimal separator.
    const struct {
        Mode mode;
        const char* de;
        const char* a;
        double pas;
        const char* message;
        bool surDebut;
    } cas[] = {
        {Mode::ParQuantite, "abc", "10", 1, "Vous devez renseigner le champ \"Quantité de\" avec une valeur numérique", true},
        {Mode::ParPrixBrut, "1", "", 1, "Vous devez renseigner le champ \"A\" avec une valeur numérique", false},
        {Mode::ParPrixNet, "0", "10", 1, "La valeur du champ \"Prix de vente net de\" doit être supérieure à 0", true},
        {Mode::ParMargeBrute, "1", "-2", 1, "La valeur du champ \"A\" doit être supérieure à 0", false},
        {Mode::ParQuantite, "11", "10", 1, "La valeur du champ \"A\" doit être supérieure au champ \"Quantité de\", veuillez vérifier votre saisie",
            true},
        {Mode::ParMargeBrute, "12", "10", 1,
            "La valeur du champ \"A\" doit être supérieure au champ \"marge brute de\", veuillez vérifier votre saisie", true},
        {Mode::ParQuantite, "1", "10", 0, "La valeur du champ \"Variation\" doit être supérieure à 0", false},
        {Mode::ParQuantite, " 1,5 ", "10.5", 0.5, "", true},
    };
    for (const auto& c : cas) {
        // Starts as the opposite of the expected value, so a function that left it untouched would
        // fail the check.
        bool surDebut = !c.surDebut;
        EXPECT_EQ(
            TMdArticles::ErreurCalculMarge(c.mode, QString::fromUtf8(c.de), QString::fromUtf8(c.a), c.pas, surDebut), QString::fromUtf8(c.message));
        // Without an error there is no box to name, so the flag is not compared.
        if (*c.message) {
            EXPECT_EQ(surDebut, c.surDebut) << c.message;
        }
    }
}

} // namespace
