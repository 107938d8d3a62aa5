/*
 * Posts entries into the test database, drives the dialogs and screens of the statements, and
 * reads back what they show or print. Entries go in either through the journal tables and the
 * posting procedure, or straight into the accounting lines. The windows are modal, so each step is
 * queued before the call or click that opens its window, and nested steps are queued from inside
 * the outer one. Printing and the preview both end in a PDF under the test's own folder, whose
 * text is returned to the test. One counter numbers the entries and the printed files, so no
 * number is used twice within a test.
 */
#include "EtatsAnnuelsFixture.h"

#include "EditionsAutres.h"
#include "EditionsEtatsPDF.h"
#include "ExportEdition.h"
#include "FEditionOther.h"
#include "ImprimanteCourante.h"
#include "ModalDriver.h"
#include "Poppler.h"
#include "UClassesPDF.h"
#include "FSelection.h"

#include <QLabel>
#include <QPrinter>
#include <QTableView>
#include <QTest>

// The base lines come first, then fiscal year 2027 under ID 3. The writing methods find the year
// by the date of the entry, so an entry of 2027 depends on this row.
void EtatsAnnuelsFixture::lignesDeDepart()
{
    EtatsFixture::lignesDeDepart();
    exercice(3, 2027);
}

// An existing account only has its flag rewritten, so repeated calls add no duplicate, but leaving
// Autre out clears a flag set earlier. A new account takes its class from its first digit:
// "6900000000" goes to class 6.
void EtatsAnnuelsFixture::compte(const QString& Numero, bool Autre)
{
    if (valeur(QStringLiteral("SELECT COUNT(*) FROM PLAN_COMPTABLE WHERE NUMERO = :N"), {{QStringLiteral("N"), Numero}}).toInt() > 0) {
        sql(QStringLiteral("UPDATE PLAN_COMPTABLE SET AUTRE_CPT_BILAN = :A WHERE NUMERO = :N"),
            {{QStringLiteral("N"), Numero}, {QStringLiteral("A"), Autre ? QStringLiteral("T") : QStringLiteral("F")}});
        return;
    }
    inserer(QStringLiteral("PLAN_COMPTABLE"),
        {{QStringLiteral("NUMERO"), Numero}, {QStringLiteral("NOM"), QStringLiteral("Compte ") + Numero},
            {QStringLiteral("NOM_A_AFFICHER"), QStringLiteral("Compte ") + Numero}, {QStringLiteral("CLASSE"), Numero.left(1).toInt()},
            {QStringLiteral("ACTIF"), QStringLiteral("T")}, {QStringLiteral("AUTRE_CPT_BILAN"), Autre ? QStringLiteral("T") : QStringLiteral("F")}});
}

// The entry is written as its header, then its lines, then posted. The balance of the lines is not
// checked here, so the caller must pass debits equal to credits.
void EtatsAnnuelsFixture::ecrire(const QDate& Jour, const std::vector<Mouvement>& Lignes)
{
    const int exercice
        = valeur(QStringLiteral("SELECT ID FROM EXERCICES WHERE :J BETWEEN DT_DEB_EX AND DT_FIN_EX"), {{QStringLiteral("J"), Jour}}).toInt();
    // A day outside the known fiscal years gives an empty value, read as 0. The assertion then
    // leaves this method only; the calling test goes on.
    ASSERT_GT(exercice, 0) << Jour.toString().toStdString();
    const int id = ++prochaine_;
    inserer(QStringLiteral("ECRITURE_JOURNAL"),
        {{QStringLiteral("ID_EXERCICE"), exercice}, {QStringLiteral("ID"), id}, {QStringLiteral("NUM_PIECE"), QStringLiteral("OD-%1").arg(id)},
            {QStringLiteral("REFERENCE"), QStringLiteral("Opération diverse")}, {QStringLiteral("JOURNAL"), QStringLiteral("OD")},
            {QStringLiteral("DATE_PIECE"), Jour}});
    int ordre = 0;
    for (const Mouvement& m : Lignes) {
        const QString numero = QString::fromLatin1(m.Compte);
        // The present flag is read and passed back, because compte would otherwise reset it to
        // false. For an account not yet in the chart the value is empty, which gives false, and
        // compte then creates it before the line names it.
        compte(numero,
            valeur(QStringLiteral("SELECT AUTRE_CPT_BILAN FROM PLAN_COMPTABLE WHERE NUMERO = :N"), {{QStringLiteral("N"), numero}}).toString()
                == QLatin1String("T"));
        inserer(QStringLiteral("ECRITURES_DETAIL"),
            {{QStringLiteral("ID_EXERCICE"), exercice}, {QStringLiteral("ID"), id}, {QStringLiteral("ORDER_ID"), ++ordre},
                {QStringLiteral("COMPTE"), numero}, {QStringLiteral("REFERENCE"), QStringLiteral("Opération diverse")},
                {QStringLiteral("DEBIT"), m.Debit}, {QStringLiteral("CREDIT"), m.Credit}, {QStringLiteral("TRANSFERT_COMPTA"), QStringLiteral("F")}});
    }
    // Called once all the lines are in. The procedure receives the fiscal year, not the number of
    // the entry.
    sql(QStringLiteral("EXECUTE PROCEDURE TRANSFERT_COMPTA_ECRITURES(:EX)"), {{QStringLiteral("EX"), exercice}});
}

// No account is created and the fiscal year is not checked, so the day must lie in a known year.
// All the lines share one ID and are told apart by ORDER_ID, counted from 1.
void EtatsAnnuelsFixture::inscrire(const QDate& Jour, const std::vector<Mouvement>& Lignes)
{
    const int exercice
        = valeur(QStringLiteral("SELECT ID FROM EXERCICES WHERE :J BETWEEN DT_DEB_EX AND DT_FIN_EX"), {{QStringLiteral("J"), Jour}}).toInt();
    const int id = ++prochaine_;
    int ordre = 0;
    for (const Mouvement& m : Lignes)
        inserer(QStringLiteral("TRANSFERT_COMPTA"),
            {{QStringLiteral("ID_EXERCICE"), exercice}, {QStringLiteral("ID"), id}, {QStringLiteral("ORDER_ID"), ++ordre},
                {QStringLiteral("JOURNAL"), QStringLiteral("OD")}, {QStringLiteral("DATE_PIECE"), Jour.startOfDay()},
                {QStringLiteral("CODE_COMPTE"), QString::fromLatin1(m.Compte)}, {QStringLiteral("DF_NUM"), QStringLiteral("OD-%1").arg(id)},
                {QStringLiteral("NATURE"), QStringLiteral("Opération diverse")}, {QStringLiteral("MONTANT_DEBIT"), m.Debit},
                {QStringLiteral("MONTANT_CREDIT"), m.Credit}, {QStringLiteral("PROVENANCE"), QStringLiteral("E")}});
}

// Three levels run inside the one call to Afficher: the dialog is filled in, its button opens the
// screen, and Lire reads that screen before it is closed. The captured references therefore
// outlive both steps.
void EtatsAnnuelsFixture::ouvrirEcran(const QString& Dialogue, const QString& Ecran, const std::function<void(QWidget*)>& Afficher,
    const QDate& Debut, const QDate& Fin, const std::function<void(QWidget*)>& Lire)
{
    OnNextModal(Dialogue, [&](QWidget* w) {
        // Leaving the field after typing makes the dialog take the date as it would from a user
        // moving on.
        TypeText(w, QStringLiteral("EdDateDebut"), TexteDate(Debut), AfterTyping::Leave);
        TypeText(w, QStringLiteral("EdDateFin"), TexteDate(Fin), AfterTyping::Leave);
        // Must precede the click on BtnOui, which opens the screen and comes back only when it is
        // closed.
        OnNextModal(Ecran, [&](QWidget* e) {
            Lire(e);
            ClickButton(e, QStringLiteral("BtnFermer"));
        });
        ClickButton(w, QStringLiteral("BtnOui"));
    });
    Afficher(nullptr);
    ExpectModalStepsDone();
}

// A missing label is recorded as a failure and gives "<absent>", which cannot be confused with the
// empty text of a zero amount, and the test can go on.
QString EtatsAnnuelsFixture::texte(QWidget* Fenetre, const QString& Nom)
{
    auto* label = Fenetre->findChild<QLabel*>(Nom);
    EXPECT_NE(label, nullptr) << Nom.toStdString();
    return label == nullptr ? QStringLiteral("<absent>") : label->text();
}

// A real mouse click is sent to the label, so the window's own handling of clicks is what gets
// tested.
void EtatsAnnuelsFixture::cliquer(QWidget* Fenetre, const QString& Nom)
{
    auto* label = Fenetre->findChild<QLabel*>(Nom);
    ASSERT_NE(label, nullptr) << Nom.toStdString();
    QTest::mouseClick(label, Qt::LeftButton);
}

// The counter gives each print its own file, so a second print in the same test does not overwrite
// the first.
QString EtatsAnnuelsFixture::imprimer(QWidget* Ecran)
{
    const QString papier = home.path() + QStringLiteral("/papier-%1.pdf").arg(++prochaine_);
    OnNextModal(QStringLiteral("FrmImpAper"), [&](QWidget* c) {
        // The output file is set while the print choice is open, before BtnValider starts the
        // print.
        ImprimanteCourante().setOutputFileName(papier);
        ClickButton(c, QStringLiteral("RgChoixImpression0"));
        ClickButton(c, QStringLiteral("BtnValider"));
    });
    ClickButton(Ecran, QStringLiteral("BtnImprimer"));
    EXPECT_EQ(MotsSuperposes(papier).toStdString(), "");
    return PdfTexte(papier);
}

// Texte is written only on success. When the code has no exportable edition, a failure is
// recorded, the name returned is empty and Texte keeps its former content.
QString EtatsAnnuelsFixture::enregistrerApercu(const QString& Code, QObject& Module, const QDate& Debut, const QDate& Fin, QString& Texte)
{
    // The definitions must be in place before the edition is looked up by its code.
    DefinirEditionsEtatsPDF();
    const TEditionAutre* edition = EditionAutre(Code);
    if (edition == nullptr || !edition->Exportable()) {
        ADD_FAILURE() << Code.toStdString() << " has no PDF";
        return {};
    }
    TValeursEdition v = ValeursPeriode(Code, QString(), Debut, Fin);
    // Only the address is stored, so Module must live until Construire has finished.
    v.Module = &Module;
    // The closing slash matters: the folder and the file name are simply joined below.
    const QString dossier = home.path() + QStringLiteral("/");
    const QString fichier = NomFichierEdition(*edition, v, dossier);
    edition->Construire(v, false, [&](TQuickRep& Rapport) { EnregistrerRapportPDF(RapportAvecTotal(Rapport), dossier, fichier); });
    EXPECT_EQ(MotsSuperposes(dossier + fichier).toStdString(), "");
    Texte = PdfTexte(dossier + fichier);
    return fichier;
}

// Column 0 is the account and column 1 the amount. Trimming removes the outer spaces only: "
// 300,00" becomes "300,00", while "- 40,00" keeps its inner space. Without a grid the list is
// empty.
QStringList EtatsAnnuelsFixture::lignesDetail(QWidget* Detail)
{
    auto* grille = Control<QTableView>(Detail, QStringLiteral("DbgRubrique"));
    QStringList lignes;
    for (int r = 0; grille != nullptr && r < grille->model()->rowCount(); ++r)
        lignes << grille->model()->index(r, 0).data().toString() + QLatin1Char('|') + grille->model()->index(r, 1).data().toString().trimmed();
    return lignes;
}
