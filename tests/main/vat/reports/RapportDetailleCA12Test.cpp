// The detailed CA12 report: its sections in the form's order, each query's rows with their own
// running balance, the file it shares with the CA3 detailed report, and the grid grouped by
// section.

#include "FRapportDetaille.h"
#include "FRapportDetailleCA12.h"
#include "LignesRapportDetaille.h"
#include "ModalDriver.h"
#include "OutilsDonnees.h"
#include "RapportsTVAFixture.h"
#include "UStdCom1Fiche.h"
#include "VueGroupee.h"

#include <QComboBox>
#include <QFile>
#include <QLineEdit>

using donnees::S;

namespace {

// Drives the annual VAT report window as a user would, then checks the text file it leaves and the
// grid it shows. Each test posts entries through the fixture, opens the window, lets an optional
// action look at it while it is open, and compares what it finds after the close. The CA3 detailed
// report writes to the same path, so a result belongs to whichever window ran last. The expected
// dates hold only while the fixture's current day falls in 2025.
struct RapportDetailleCA12 : RapportsTVAFixture {
    // The window of that kind opened on its default period, Action on it, closed; the file's
    // lines after its header.
    template <class T> QStringList executer(T*& Fenetre, const char* Nom, const std::function<void(T&)>& Action = {})
    {
        // The step is queued before CreerFicheSelect opens the window, since the code after that
        // call relies on the window having been closed. The cast trusts Nom to name the form of
        // class T, so the two arguments must be changed together.
        OnNextModal(S(Nom), [&](QWidget* w) {
            if (Action)
                Action(*static_cast<T*>(w));
            w->close();
        });
        CreerFicheSelect(Fenetre);
        ExpectModalStepsDone();
        QFile fichier(FichierRapportDetaille());
        EXPECT_TRUE(fichier.open(QIODevice::ReadOnly));
        // The last row ends with a line break too, so the split leaves one empty element at the
        // end. Taking it off proves that the file was ended properly, and taking off the first
        // element checks the header on every call.
        QStringList lignes = QString::fromLatin1(fichier.readAll()).split(S("\r\n"));
        EXPECT_EQ(lignes.takeLast(), QString());
        EXPECT_EQ(lignes.takeFirst(), EnteteRapportDetaille());
        return lignes;
    }
    QStringList ca12(const std::function<void(TFrmRapportDetailleCA12&)>& Action = {})
    {
        return executer(FrmRapportDetailleCA12, "FrmRapportDetailleCA12", Action);
    }
};

TEST_F(RapportDetailleCA12, OpensOnTheCurrentYearAndWritesItsSectionsInTheFormsOrder)
{
    client(S("C1"), S("Dupont"));
    inserer(S("FOURNISSEUR"), {{S("FOU_CODE"), S("F1")}, {S("FOU_RAISOC"), S("Martin")}});
    const int export_ = ecriture("7071000000", "10", 0, 1000, 1000, false);
    // The link is what gives this row its type "Facture". The sales below have none and show an
    // empty type.
    lien(export_, S("FA1"), S("FA"));
    // A November date shows that the whole year is covered. The 8,5 % entry is posted before the
    // 2,1 % one, yet box 08 is expected ahead of box 07, so the order of posting does not decide
    // the order of the sections.
    const int taxe20 = ecriture("4457110000", "03", 0, 20, 100, false, QDate(2025, 11, 30));
    const int taxe85 = ecriture("4457110000", "13", 0, 8.5, 100, false);
    const int taxe21 = ecriture("4457110000", "04", 0, 2.1, 100, false);
    const int taxe13 = ecriture("4457110000", "05", 0, 13, 100, false);
    const int service = ecriture("6040000000", "53", 100, 0, 100, true);
    const int intra = ecriture("4452700000", "43", 0, 20, 100, true);
    const int deduite = ecriture("4456610000", "03", 20, 0, 100, true);
    // Codes 61 and 32 both fall in box 23 but come from two queries. The balance runs 10,00 then
    // 15,00 over the first, and restarts at 3,00 for the second instead of reaching 18,00.
    const int immo1 = ecriture("4457180000", "61", 0, 10, 50, true);
    const int immo2 = ecriture("4457180000", "61", 0, 5, 25, true);
    const int immo3 = ecriture("4456210000", "32", 0, 3, 30, true);
    // Out of the year.
    ecriture("4457110000", "03", 0, 40, 200, false, QDate(2024, 12, 31));
    QString periode, debut, fin;
    const QStringList lignes = ca12([&](TFrmRapportDetailleCA12& f) {
        periode = Control<QComboBox>(&f, S("EdPeriodeTVA"))->currentText();
        debut = Control<QLineEdit>(&f, S("EdAcDate"))->text();
        fin = Control<QLineEdit>(&f, S("DBPlannerDatePicker1"))->text();
    });
    EXPECT_EQ(periode, S("Année courante"));
    EXPECT_EQ(debut, S("01/01/2025"));
    EXPECT_EQ(fin, S("31/12/2025"));
    // Puts the entry's id in the fourth field. The percent signs of the labels and rates are
    // followed by a semicolon, not a digit, so arg does not take them for place markers.
    const auto l = [](const char* Texte, int Id) { return S(Texte).arg(Id); };
    EXPECT_EQ(lignes,
        (QStringList{
            l("Case 02 - Exportations hors CE;10/02/2025;Facture;%1;;Dupont;EXPORTATIONS HORS UE;0;1000,00;1000,00;1000,00", export_),
            l("Case 5A - Taux normal 20%;30/11/2025;;%1;;Dupont;TAUX NORMAL 20 %;20,00%;100,00;20,00;20,00", taxe20),
            l("Case 08 - Taux normal 2,1%;10/02/2025;;%1;;Dupont;TAUX PARTICULIER 2,1 %;2,10%;100,00;2,10;2,10", taxe21),
            l("Case 07 - Taux normal 8,5%;10/02/2025;;%1;;Dupont;TAUX NORMAL 8,5 % (DOM);8,50%;100,00;8,50;8,50", taxe85),
            l("Case 09 - opérations imposables à un taux particul;10/02/2025;;%1;;Dupont;TAUX PARTICULIER 13 % (CORSE);13,00%;100,00;13,00;13,00",
                taxe13),
            l("Case AC - Achat de prestations de services intra-c;10/02/2025;Achat comptant;%1;;Martin;PRESTATIONS INTRACOMMUNAUTAIRES 20 %;20,00%;"
              "100,00;-100,00;-100,00",
                service),
            l("Case 14 - Acquisitions intra-communautaires;10/02/2025;Achat comptant;%1;;Martin;ACQUISITIONS INTRACOMMUNAUTAIRES 20 %;20,00%;100,00;"
              "20,00;20,00",
                intra),
            // Deductible VAT counts credit less debit as every other line.
            l("Case 20 - Déductions sur factures;10/02/2025;Achat comptant;%1;;Martin;TAUX NORMAL 20 %;20,00%;100,00;-20,00;-20,00", deduite),
            l("Case 23 - TVA déductible sur immobilisations;10/02/2025;Achat comptant;%1;;Martin;IMMOBILISATIONS INTRACOMMUNAUTAIRES 5,5 %;5,50%;"
              "50,00;10,00;10,00",
                immo1),
            l("Case 23 - TVA déductible sur immobilisations;10/02/2025;Achat comptant;%1;;Martin;IMMOBILISATIONS INTRACOMMUNAUTAIRES 5,5 %;5,50%;"
              "25,00;5,00;15,00",
                immo2),
            // The second query of the section starts its own balance.
            l("Case 23 - TVA déductible sur immobilisations;10/02/2025;Achat comptant;%1;;Martin;IMMOBILISATIONS AUTRES 10 %;10,00%;30,00;3,00;3,00",
                immo3),
        }));
}

TEST_F(RapportDetailleCA12, TheBasisChoosesTheDateALineIsTakenByAndTheDateShownIsTheEntrys)
{
    LigneCompta l;
    l.Compte = S("4457110000");
    l.Code = S("03");
    l.Credit = 20;
    l.Base = 100;
    // Dated in 2024 and due in 2025, dated in 2025 and due in 2026.
    l.Date = QDate(2024, 12, 20);
    l.Echeance = QDate(2025, 1, 10);
    ligne(l);
    l.Date = QDate(2025, 12, 20);
    l.Echeance = QDate(2026, 1, 10);
    l.Credit = 30;
    ligne(l);
    // Under D the entry date decides, so the second line alone falls in 2025. Under E or an empty
    // setting the due date decides: the line due 10/01/2025 is kept, and still shows its entry
    // date of 20/12/2024, which lies outside the period.
    const std::pair<const char*, const char*> cas[] = {{"D", "20/12/2025"}, {"E", "20/12/2024"}, {"", "20/12/2024"}};
    for (const auto& [gestion_, date] : cas) {
        SCOPED_TRACE(gestion_);
        gestion(gestion_);
        const QStringList lignes = ca12();
        ASSERT_EQ(lignes.size(), 1);
        EXPECT_EQ(lignes[0].section(QLatin1Char(';'), 1, 1), S(date));
    }
}

TEST_F(RapportDetailleCA12, TheGridShowsANodePerSectionWithItsSum)
{
    // Box 23 is posted first but must come out as the second node, after box 5A.
    ecriture("4457180000", "61", 0, 10, 50, true);
    ecriture("4456210000", "32", 0, 3, 30, true);
    ecriture("4457110000", "03", 0, 20, 100, false);
    ca12([](TFrmRapportDetailleCA12& f) {
        const QAbstractItemModel* m = f.AdvStringGrid1->model();
        // A failed ASSERT leaves this lambda only, so the window is still closed by executer and
        // the test does not hang on it.
        ASSERT_EQ(m->rowCount(), 2);
        EXPECT_EQ(m->index(0, 0).data().toString(), S("Case 5A - Taux normal 20%"));
        EXPECT_EQ(m->index(1, 0).data().toString(), S("Case 23 - TVA déductible sur immobilisations"));
        EXPECT_EQ(m->rowCount(m->index(1, 0)), 2);
        // The node adds the rows of both queries, 10 + 3 = 13,00, although the balance in the file
        // starts again between them.
        EXPECT_EQ(m->index(1, 9).data().toString(), S("13,00"));
        EXPECT_EQ(f.windowTitle(), S("Rapport détaillé TVA CA 12"));
        EXPECT_EQ(f.BtnDeplier->text(), S("Replier"));
        f.BtnDeplier->click();
        EXPECT_FALSE(f.AdvStringGrid1->isExpanded(m->index(1, 0)));
    });
}

TEST_F(RapportDetailleCA12, EachDetailedReportReplacesTheOthersFile)
{
    // The default date, 10/02/2025, lies in the current quarter and in the current year, so this
    // one entry feeds both reports, each under its own title. A list of exactly one title after
    // each run shows that the file was rewritten and not added to.
    ecriture("4457110000", "03", 0, 20, 100, false);
    const QString ca3 = S("Case 08 - Taxe due taux normal 20%");
    const QString annuel = S("Case 5A - Taux normal 20%");
    const auto titres = [](const QStringList& Lignes) {
        QStringList t;
        for (const QString& l : Lignes)
            t << l.section(QLatin1Char(';'), 0, 0);
        return t;
    };
    EXPECT_EQ(titres(ca12()), QStringList{annuel});
    EXPECT_EQ(titres(executer(FrmRapportDetaille, "FrmRapportDetaille", std::function<void(TFrmRapportDetaille&)>())), (QStringList{ca3}));
    EXPECT_EQ(titres(ca12()), QStringList{annuel});
}

} // namespace
