// The turnover by article, family and sub-family: the sold lines that the procedure leaves for
// its own attachment only, their groups and labels, the credit notes taken off, the checks of the
// dates and the paper.
#include "AutrePoste.h"
#include "CaisseFixture.h"
#include "Database.h"
#include "FSelCAArticle.h"
#include "ImprimanteCourante.h"
#include "MCAArticle.h"
#include "ModalDriver.h"
#include "OutilsDonnees.h"
#include "Poppler.h"

#include <QDateTime>
#include <QFile>
#include <QPrinter>
#include <QRegularExpression>

using donnees::S;

namespace {

// One line to book on a document. Quantite × Prix is its amount before VAT, and Quantite is given
// positive even on a credit note: the document's type AV makes the report subtract it.
struct TLigneVendue {
    const char* Article; // null: a line without article
    const char* Type;
    double Quantite, Prix;
};

// One family with two sub-families, and three articles. A3 has neither, so groupings 1 to 3 put
// its sales under "Non renseignée" together with the lines that have no article at all, while
// grouping 0 keeps the two apart.
struct CAArticle : CaisseFixture {
    void SetUp() override
    {
        CaisseFixture::SetUp();
        // A fatal failure in the base set-up only returns from that function, so it must be tested
        // here, before rows are inserted into a company that did not open.
        if (HasFatalFailure())
            return;
        inserer(S("FAMILLE"), {{S("CODE_FAMILLE"), S("PEI")}, {S("LIB_FAM"), S("Peinture")}});
        inserer(S("SOUS_FAMILLE"), {{S("CODE_FAMILLE"), S("PEI")}, {S("CODE_SOUS_FAMILLE"), S("MAT")}, {S("LIB_SOUS_FAM"), S("Mate")}});
        inserer(S("SOUS_FAMILLE"), {{S("CODE_FAMILLE"), S("PEI")}, {S("CODE_SOUS_FAMILLE"), S("BRI")}, {S("LIB_SOUS_FAM"), S("Brillante")}});
        for (const auto& [code, libelle, famille, sousFamille] :
            {std::tuple{"A1", "Pot mat", "PEI", "MAT"}, std::tuple{"A2", "Pot brillant", "PEI", "BRI"}, std::tuple{"A3", "Pose", "", ""}})
            inserer(S("ARTICLES"),
                {{S("ART_CODE"), S(code)}, {S("ART_LIBCOURT"), S(libelle)}, {S("FAMILLE"), S(famille)}, {S("SOUS_FAMILLE"), S(sousFamille)},
                    {S("TYPE_ART"), S("Biens")}});
    }
    // Writes the heading of a document, then its lines. The heading is dated 16:00, so a document
    // of the period's last day counts only if that whole day is included. The fiscal year is 1
    // whatever the date, so only its date can keep a 2025 document out of a 2026 period.
    void document(
        const char* Num, const char* Type, const QDate& Date, std::initializer_list<TLigneVendue> Lignes, bool Valide = true, bool Annule = false)
    {
        inserer(S("FACTDEV"),
            {{S("DF_NUM"), S(Num)}, {S("DF_TYPE"), S(Type)}, {S("DF_DATE"), QDateTime(Date, QTime(16, 0))}, {S("CLI_CODE"), S("C00001")},
                {S("DF_VALIDE"), Valide ? S("T") : S("F")}, {S("DF_ANNULEE"), Annule ? S("T") : S("F")}, {S("ID_EXERCICE"), 1}});
        int rang = 0;
        for (const TLigneVendue& l : Lignes)
            inserer(S("LIGNE_DF"),
                {{S("DF_NUM"), S(Num)}, {S("DF_TYPE"), S(Type)}, {S("DF_LIG"), ++rang}, {S("ID_EXERCICE"), 1},
                    {S("ART_CODE"), l.Article == nullptr ? QVariant() : QVariant(S(l.Article))}, {S("TYPE_ART"), S(l.Type)},
                    {S("ART_QTE"), l.Quantite}, {S("ART_PU_HT"), l.Prix}, {S("DF_TYPE_TVA"), S("03")}});
    }
    // The lines of the grouping: "groupe(s)|type|quantité|montant|pourcentage".
    QStringList lignes(int Groupement, const QDate& Du, const QDate& Au)
    {
        // A new module for each call, so nothing held in memory by one grouping can reach the
        // next; only the rows in the database are shared.
        TMdCAArticle m;
        m.Calculer(Du, Au, Groupement);
        QStringList l;
        TClientDataSet& c = m.CdsCAArticle;
        const auto texte = [&c](const char* Champ) { return c.FieldByName(S(Champ)).DisplayText().trimmed(); };
        for (c.First(); !c.Eof(); c.Next()) {
            QStringList groupes;
            // One loop serves the four groupings because a group field that shows nothing is
            // skipped: grouping 0 gives one group, grouping 2 gives two, as in "PEI - Peinture|PEI
            // - Mate|Biens|1,00|10,00|5,00%".
            for (const char* champ : {"LIBELLE", "FAMILLE", "SOUS_FAMILLE"})
                if (!texte(champ).isEmpty())
                    groupes << texte(champ);
            l << (groupes + QStringList{texte("TYPE_ART"), texte("QTE"), texte("MONTANT"), texte("POURCENTAGE")}).join(QLatin1Char('|'));
        }
        return l;
    }
};

TEST_F(CAArticle, EachGroupingAddsUpTheSoldLinesOfThePeriod)
{
    // The amounts are 20, 30, 40 and 20, that is 110. FA-2 adds 100 and AV-1 takes off 10, which
    // gives the total of 200 behind every share below.
    document(
        "FA-1", "FA", QDate(2026, 2, 3), {{"A1", "Biens", 2, 10}, {"A1", "Services", 1, 30}, {"A2", "Biens", 1, 40}, {nullptr, "Services", 1, 20}});
    document("FA-2", "FA", QDate(2026, 12, 31), {{"A3", "Services", 1, 100}});
    document("AV-1", "AV", QDate(2026, 3, 9), {{"A1", "Biens", 1, 10}});
    // Neither a draft, nor a cancelled invoice, nor another year, nor a comment line.
    document("FA-3", "FA", QDate(2026, 3, 3), {{"A2", "Biens", 5, 100}}, false);
    document("FA-4", "FA", QDate(2026, 3, 3), {{"A2", "Biens", 5, 100}}, true, true);
    document("FA-5", "FA", QDate(2025, 12, 3), {{"A2", "Biens", 5, 100}});
    document("FA-6", "FA", QDate(2026, 3, 3), {{nullptr, "", 0, 0}});
    // Rows come by amount descending. Grouping 0 makes one row per article whatever its types; the
    // others also split by type. PEI in Biens is 20 + 40 − 10 = 50 for a quantity of 2 + 1 − 1 =
    // 2, and grouping 2 divides it into 40 for BRI and 10 for MAT. A3's 100 and the 20 without
    // article make the 120 of "Non renseignée".
    struct Cas {
        int groupement;
        QStringList attendu;
    } const cas[] = {
        // The credit note lowers its article: 2 × 10 + 30 − 10, of a total of 200; the type of its last group.
        {0,
            {S("A3 - Pose|Services|1,00|100,00|50,00%"), S("A1 - Pot mat|Services|2,00|40,00|20,00%"), S("A2 - Pot brillant|Biens|1,00|40,00|20,00%"),
                S("Non Renseigné|Services|1,00|20,00|10,00%")}},
        {1,
            {S("Non renseignée|Services|2,00|120,00|60,00%"), S("PEI - Peinture|Biens|2,00|50,00|25,00%"),
                S("PEI - Peinture|Services|1,00|30,00|15,00%")}},
        {2,
            {S("Non renseignée|Non renseignée|Services|2,00|120,00|60,00%"), S("PEI - Peinture|PEI - Brillante|Biens|1,00|40,00|20,00%"),
                S("PEI - Peinture|PEI - Mate|Services|1,00|30,00|15,00%"), S("PEI - Peinture|PEI - Mate|Biens|1,00|10,00|5,00%")}},
        {3,
            {S("Non renseignée|Services|2,00|120,00|60,00%"), S("PEI - Brillante|Biens|1,00|40,00|20,00%"),
                S("PEI - Mate|Services|1,00|30,00|15,00%"), S("PEI - Mate|Biens|1,00|10,00|5,00%")}},
    };
    // The four calculations run on one connection, so each must give its figures without adding
    // lines left by the one before.
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.groupement);
        EXPECT_EQ(lignes(c.groupement, Debut, Fin), c.attendu);
    }
}

TEST_F(CAArticle, ASecondWorkstationNeverSeesTheLinesOfTheFirst)
{
    document("FA-1", "FA", QDate(2026, 2, 3), {{"A1", "Biens", 2, 10}});
    document("FA-2", "FA", QDate(2026, 5, 3), {{"A2", "Biens", 1, 40}});
    // A second connection plays the other workstation. It fills its own lines for May before this
    // one calculates February, so that a leak between them would show.
    TDatabase autre;
    VerrouillerAutrePoste(autre, base().Location, S("EXECUTE PROCEDURE ARTICLES_DETAIL_PERIODE('2026-05-01', '2026-05-31')"));
    // After this commit the lines of the second connection must still be there: the update below
    // counts on them.
    autre.Commit();
    // February holds only A1's 20, hence 100%. With A2's 40 mixed in, there would be a second row
    // and A1 would fall to 33,33%.
    EXPECT_EQ(lignes(0, QDate(2026, 2, 1), QDate(2026, 2, 28)), QStringList{S("A1 - Pot mat|Biens|2,00|20,00|100,00%")});
    EXPECT_EQ(valeur(S("Select Count(*) From ARTICLE_DETAIL")).toInt(), 1);
    autre.StartTransaction();
    // The update gives the column its own value; only the count of rows matters. One row shows
    // that the second workstation kept its line while the first was calculating.
    EXPECT_EQ(autre.ExecSQL(S("UPDATE ARTICLE_DETAIL SET ART_QTE = ART_QTE WHERE ART_CODE = 'A2'")), 1);
    autre.Rollback();
}

TEST_F(CAArticle, AZeroTotalGivesZeroShares)
{
    // 10 − 10 leaves nothing to divide by, so each share must read 0,00% while the rows keep their
    // own amounts. An article with only a credit note has a negative quantity as well.
    document("FA-1", "FA", QDate(2026, 2, 3), {{"A1", "Biens", 1, 10}});
    document("AV-1", "AV", QDate(2026, 2, 9), {{"A2", "Biens", 1, 10}});
    EXPECT_EQ(lignes(0, Debut, Fin), (QStringList{S("A1 - Pot mat|Biens|1,00|10,00|0,00%"), S("A2 - Pot brillant|Biens|- 1,00|- 10,00|0,00%")}));
}

TEST_F(CAArticle, TheFormatsOfTheDatesAreCheckedBeforeTheirOrder)
{
    // The second case has two faults, an impossible end date and a start that would come after the
    // year's other dates; the format must be reported first. The third has two good dates in the
    // wrong order, and the fourth shows that an empty start is called missing, not badly written.
    struct Cas {
        const char* debut;
        const char* fin;
        const char* message;
    } const cas[] = {{"12/0", "01/01/2026", "Le format de la date de début doit être jj/mm/yyyy, veuillez vérifier votre saisie"},
        {"31/12/2026", "31/02", "Le format de la date de fin doit être jj/mm/yyyy, veuillez vérifier votre saisie"},
        {"31/12/2026", "01/01/2026", "La date de début ne peut être postérieure à la date de fin, veuillez vérifier votre saisie"},
        {"", "01/01/2026", "La date de début de période est obligatoire, veuillez vérifier votre saisie"}};
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.debut);
        // Errors pile up in messages, so they are emptied for each case to leave a single one to
        // compare.
        messages.clear();
        OnNextModal(S("FrmSelCAArticle"), [&](QWidget* w) {
            // The end date is put in first and without typing, so that both values are in place
            // when Enter sets off the checks.
            Control<QLineEdit>(w, S("EdDateFin"))->setText(S(c.fin));
            TypeText(w, S("EdDateDebut"), S(c.debut), AfterTyping::Enter);
            // A refused entry must leave the window open. Escape then closes it, without which the
            // modal call below would not return.
            EXPECT_TRUE(w->isVisible());
            PressKey(w, Qt::Key_Escape);
        });
        AfficherSelCAArticle(nullptr, 0);
        // Fails if the window never opened, in which case the checks inside the step would not
        // have run.
        ExpectModalStepsDone();
        EXPECT_EQ(messages.textsOf(Kind::Erreur), QStringList{S(c.message)});
    }
}

TEST_F(CAArticle, ThePaperKeepsTheColumnsOfItsGrouping)
{
    document("FA-1", "FA", QDate(2026, 2, 3), {{"A1", "Biens", 2, 10}});
    const QString papier = home.path() + S("/article.pdf");
    OnNextModal(S("FrmSelCAArticle"), [&](QWidget* w) {
        // The step for the printing choice is registered before the click that opens that window,
        // because the click returns only once it is closed.
        OnNextModal(S("FrmImpAper"), [&](QWidget* c) {
            ImprimanteCourante().setOutputFileName(papier);
            ClickButton(c, S("RgChoixImpression0"));
            ClickButton(c, S("BtnValider"));
        });
        ClickButton(w, S("BtnEnregistrer"));
        // Printing leaves the selection window open, so it needs its own closing click.
        ClickButton(w, S("BtnAnnuler"));
    });
    AfficherSelCAArticle(nullptr, 2);
    ExpectModalStepsDone();
    ASSERT_TRUE(QFile::exists(papier));
    const QString texte = PdfTexte(PdfVerifie(papier));
    // Patterns rather than plain text, since the space between columns varies in the extracted
    // text. No date was typed: the period found is the one the window proposes.
    for (const char* attendu : {"CHIFFRE D'AFFAIRE PAR FAMILLE ET SOUS-FAMILLE DE PRODUIT / PRESTATION",
             "Famille\\s+Sous-Famille\\s+Type Art.\\s+Quantité\\s+Montant\\s+Pourcentage",
             "PEI - Peinture\\s+PEI - Mate\\s+Biens\\s+2,00\\s+20,00\\s+100,00%", "Période sélectionnée du :\\s+01/01/2026\\s+au\\s+31/12/2026"})
        EXPECT_TRUE(texte.contains(QRegularExpression(S(attendu)))) << attendu << "\n" << texte.toStdString();
    // The search is case-sensitive, so the capitals of the title do not match: only the heading of
    // the article column would, and grouping 2 must not print it.
    EXPECT_FALSE(texte.contains(S("Produit / Prestation")));
}

} // namespace
