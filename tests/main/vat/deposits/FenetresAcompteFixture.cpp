/*
 * Runs the deposit windows for real on an opened company, with the clock held at a fixed day.
 * Control is nested: the list opens as a modal window, the test's action runs inside it, and the
 * entry and confirmation windows open from there. Each handler is therefore set before the call
 * that opens its window. Deposits can also be written straight to the tables, which lets a test
 * start from a chosen state, and the small readers report what the controls show.
 */
#include "FenetresAcompteFixture.h"

#include "FDecla_TVA_2.h"
#include "Horloge.h"
#include "ModalDriver.h"
#include "UStdCom1Fiche.h"

#include <QLabel>
#include <QLineEdit>

void FenetresAcompteFixture::lignesDeDepart()
{
    inserer(QStringLiteral("ENTREPRISE"),
        {{QStringLiteral("ENT_RAISOC"), QStringLiteral("Atelier Durand")}, {QStringLiteral("ASSUJETTI_TVA"), QStringLiteral("T")},
            {QStringLiteral("DATE_ASSUJETTI_TVA"), QDate(2020, 3, 1).startOfDay()}});
    // The regime R is the one in which deposits can be prepared, and a test changes it to reach
    // the refusal.
    sql(QStringLiteral("INSERT INTO PARAM_GENE_APPLI (ID, GESTION_TVA, REGIME_TVA, PERIODE_TVA) VALUES (1, 'D', 'R', 'Annuelle')"));
    exercice(1, 2024);
    exercice(2, 2025, ParDefaut);
    sql(QStringLiteral("INSERT INTO BANQUE (RBA_NOM, RBA_LIB, CODE_COMPTA, JOURNAL, RBA_DEFAUT) VALUES ('BQ1', 'Banque', '5121000000', 'BQ', 'T')"));
    // MATCHING updates the payment type if the database already has it, so the code is not
    // inserted twice.
    sql(QStringLiteral("UPDATE OR INSERT INTO TYPE_PAIEMENT (CODE, LIBELLE) VALUES ('VIR', 'Virement') MATCHING (CODE)"));
}

void FenetresAcompteFixture::SetUp()
{
    // Set before the base opens the company, so that the opening already sees 15 December 2025,
    // inside the default fiscal year.
    HorlogeProgramme = [] { return QDateTime(QDate(2025, 12, 15), QTime(9, 0)); };
    OpenedCompanyFixture::SetUp();
    // A fatal failure in the base SetUp only leaves that function, so it has to be tested here to
    // stop as well.
    if (HasFatalFailure())
        return;
    // Drops what the opening reported, so that a test compares only its own messages.
    messages.clear();
}

void FenetresAcompteFixture::TearDown()
{
    // The clock is global and would otherwise stay fixed for the tests that follow.
    HorlogeProgramme = nullptr;
    OpenedCompanyFixture::TearDown();
}

void FenetresAcompteFixture::ca12(int Annee, double Case57, double Case52)
{
    // The year also serves as ID, so a test can store one return for each year.
    inserer(QStringLiteral("DECLARATION_TVA_CA12"),
        {{QStringLiteral("ID"), Annee}, {QStringLiteral("DATE_DEBUT"), QDate(Annee, 1, 1).startOfDay()},
            {QStringLiteral("DATE_FIN"), QDate(Annee, 12, 31).startOfDay()}, {QStringLiteral("CASE_57"), Case57},
            {QStringLiteral("CASE_52"), Case52}});
}

void FenetresAcompteFixture::liste(const std::function<void(QWidget*)>& Action)
{
    // Action is held by reference, which is enough because the list is modal and has closed before
    // this method returns.
    OnNextModal(QStringLiteral("FrmDecla_TVA_2"), [&Action](QWidget* Fenetre) {
        Action(Fenetre);
        ClickButton(Fenetre, QStringLiteral("BtnFermer"));
    });
    CreerFicheSelect(FrmDecla_TVA_2);
}

void FenetresAcompteFixture::preparer(QWidget* Liste, const QString& Mois, const std::function<void(QWidget*)>& Saisie)
{
    OnNextModal(QStringLiteral("FrmAcompteTVA"), [&](QWidget* Fenetre) {
        // Leaving the field is what makes the window take the month, so Saisie runs with the boxes
        // already set or refused.
        TypeText(Fenetre, QStringLiteral("EdMoisAnnee"), Mois, AfterTyping::Leave);
        Saisie(Fenetre);
        // Saisie may have closed the window itself, for instance by its cancel button.
        if (Fenetre->isVisible())
            Fenetre->close();
    });
    ClickButton(Liste, QStringLiteral("BtnPreparerDecla"));
}

void FenetresAcompteFixture::declarer(QWidget* Saisie, const QString& Date)
{
    TypeText(Saisie, QStringLiteral("EdDateDeclaration"), Date, AfterTyping::Leave);
    // Set after the date is typed and just before the click, since the confirmation is the next
    // window expected.
    OnNextModal(QStringLiteral("FrmMessageConfTVA_ACPT"), [](QWidget* Confirmation) { ClickButton(Confirmation, QStringLiteral("BtnOui")); });
    ClickButton(Saisie, QStringLiteral("BtnGenerer"));
}

void FenetresAcompteFixture::acompte(int Id, int Mois, int Annee, const QString& Etat, double Du, double Paiement)
{
    // A July deposit covers 1 January to 30 June and the other one 1 July to 30 November. Both end
    // on a 30th, so one day number serves the two.
    const bool juillet = Mois == 7;
    inserer(QStringLiteral("DECLA_TVA_ACOMPTE"),
        {{QStringLiteral("ID"), Id}, {QStringLiteral("DATE_ACOMPTE"), QDate(Annee, Mois, 1).startOfDay()},
            {QStringLiteral("MOIS_ANNEE"), QDate(Annee, Mois, 1).toString(QStringLiteral("MM/yyyy"))},
            {QStringLiteral("DATE_DEB_CALC"), QDate(Annee, juillet ? 1 : 7, 1).startOfDay()},
            {QStringLiteral("DATE_FIN_CALC"), QDate(Annee, juillet ? 6 : 11, 30).startOfDay()},
            {QStringLiteral("DATE_DECLARATION"), QDate(Annee, Mois, 10).startOfDay()}, {QStringLiteral("MONTANT_DU"), Du},
            {QStringLiteral("SOLDE"), Du - Paiement}, {QStringLiteral("PAIEMENT"), Paiement}, {QStringLiteral("CREDIT"), QStringLiteral("F")},
            {QStringLiteral("EXO_PAIEMENT"), QStringLiteral("F")}, {QStringLiteral("ETAT"), Etat}});
    // Stored under the same Id, which ties the boxes to their deposit. Boxes 01 and 03 both carry
    // Du, which agrees with box 02 at 0.
    inserer(QStringLiteral("DECLARATION_TVA_CA12_A"),
        {{QStringLiteral("ID"), Id}, {QStringLiteral("CASE_01"), Du}, {QStringLiteral("CASE_02"), 0.0}, {QStringLiteral("CASE_03"), Du},
            {QStringLiteral("CASE_04"), QStringLiteral("F")}, {QStringLiteral("CASE_05"), 0.0}, {QStringLiteral("CASE_06"), 0.0},
            {QStringLiteral("CASE_07"), 0.0}, {QStringLiteral("CASE_08"), 0.0}});
}

QVariant FenetresAcompteFixture::stocke(const char* Colonne)
{
    // A column name cannot be a bound parameter, so it is put in the text. No condition is given,
    // so a single deposit is expected in the table.
    return valeur(QStringLiteral("SELECT %1 FROM DECLA_TVA_ACOMPTE").arg(QString::fromLatin1(Colonne)));
}

bool FenetresAcompteFixture::actif(QWidget* Fenetre, const char* Nom)
{
    return Control<QWidget>(Fenetre, QString::fromLatin1(Nom))->isEnabled();
}

// Nom must be a label or a line edit, the two kinds read here.
QString FenetresAcompteFixture::lu(QWidget* Fenetre, const char* Nom)
{
    QWidget* w = Control<QWidget>(Fenetre, QString::fromLatin1(Nom));
    if (auto* l = qobject_cast<QLabel*>(w))
        return l->text();
    return qobject_cast<QLineEdit*>(w)->text();
}

QString FenetresAcompteFixture::actions(QWidget* Liste)
{
    // The order of the pairs fixes the place of each letter: a declared deposit without payment
    // reads MPR-.
    const std::pair<const char*, char> boutons[] = {{"BtnModifier", 'M'}, {"BtnPayer", 'P'}, {"BtnRecapitulatif", 'R'}, {"BtnRemboursement", 'B'}};
    QString lues;
    for (const auto& [nom, lettre] : boutons)
        lues += actif(Liste, nom) ? QChar::fromLatin1(lettre) : QLatin1Char('-');
    return lues;
}
