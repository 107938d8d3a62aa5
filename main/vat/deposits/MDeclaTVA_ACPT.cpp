/*
 * Keeps the VAT deposits from entry to payment, over three rows sharing one ID: the deposit, its
 * notice boxes and its payment. AccepterMois or Recalculer fills the boxes, rules bound to the
 * fields derive the totals, and posting the deposit copies the amount due and writes the pending
 * rows. Declarer then marks it declared, PreparerReglement opens the payment row, and
 * EnregistrerReglement sends the payment to the accounts in a transaction of its own. The flag
 * reglement_ tells the deposit's post events which of these two ways of writing is running.
 */
#include "MDeclaTVA_ACPT.h"

#include "Abort.h"
#include "DeclarationModule.h"
#include "MBaseFactDev.h"
#include "MDeclaTVACA12.h"
#include "Messages.h"
#include "Globales.h"
#include "OutilsDonnees.h"
#include "TransactionGuard.h"
#include "UClassesDates.h"
#include "UClassesParam.h"
#include "UPaiCom1.h"
#include "UStdCom1.h"

#include <stdexcept>

using donnees::Champ;
using donnees::MettreEnEdition;
using donnees::Rouvrir;
using donnees::S;

namespace {

double V(const TDataSet& D, const char* Nom)
{
    return Champ(D, Nom).AsFloat();
}

void Ecrire(TDataSet& D, const char* Nom, double Valeur)
{
    Champ(D, Nom).SetAsFloat(Valeur);
}

// Shows the message, then abandons the operation through Abort; callers count on it not returning
// and write no else branch after it.
void Refuser(const char* Message)
{
    MessageDlgErreur(S(Message));
    Abort();
}

// A box below zero is refused with the message naming it.
void Positif(const TField& Champ, const char* Message)
{
    if (Champ.AsFloat() < 0)
        Refuser(Message);
}

bool EnSaisie(const TDataSet& D)
{
    return D.State() == dsEdit || D.State() == dsInsert;
}

} // namespace

// Declares the datasets, then ties their events together so that a change to the boxes always
// brings the deposit row along.
TMdDeclaTVA_ACPT::TMdDeclaTVA_ACPT(QObject* owner)
    : QObject(owner)
{
    setObjectName(QStringLiteral("MdDeclaTVA_ACPT"));
    DeclarerModifiable(TblListeDeclaTVA, QStringLiteral("TblListeDeclaTVA"), QStringLiteral("Select * FROM DECLA_TVA_ACOMPTE Order By ID desc"),
        QStringLiteral("DECLA_TVA_ACOMPTE"), {QStringLiteral("ID")});
    // The filter leaves out the zero payment rows that Declarer writes for deposits with nothing
    // due.
    DeclarerModifiable(TblListeDeclaTVARglt, QStringLiteral("TblListeDeclaTVARglt"),
        QStringLiteral("Select * FROM DECLA_TVA_RGLT_ACOMPTE Where MONTANT_REGLE > 0 Order By ID desc"), QStringLiteral("DECLA_TVA_RGLT_ACOMPTE"),
        {QStringLiteral("ID")});
    DeclarerModifiable(TblDeclaAcompte, QStringLiteral("TblDeclaAcompte"), QStringLiteral("Select * FROM DECLARATION_TVA_CA12_A Where ID =:ID"),
        QStringLiteral("DECLARATION_TVA_CA12_A"), {QStringLiteral("ID")});
    DeclarerLecture(QrRechDeclaCA12, QStringLiteral("QrRechDeclaCA12"),
        QStringLiteral("Select CASE_57, CASE_52 FROM DECLARATION_TVA_CA12 Where DATE_FIN =:DATE_FIN"));
    DeclarerLecture(
        QrRechExercice2, QStringLiteral("QrRechExercice2"), QStringLiteral("SELECT MIN(DT_DEB_EX) DATE_MIN, MAX(DT_FIN_EX) DATE_MAX FROM EXERCICES"));
    DeclarerLecture(QrRechExercice, QStringLiteral("QrRechExercice"),
        QStringLiteral("SELECT ID, DT_DEB_EX, DT_FIN_EX FROM EXERCICES WHERE :DATE_DECLA BETWEEN DT_DEB_EX AND DT_FIN_EX"));
    // Joins boxes and deposit, so the printed notice finds its amounts and its period in a single
    // row.
    DeclarerLecture(TblDeclaTVARecap, QStringLiteral("TblDeclaTVARecap"),
        QStringLiteral("SELECT A.*, D.DATE_ACOMPTE, D.MOIS_ANNEE, D.DATE_DEB_CALC, D.DATE_FIN_CALC, D.DATE_DECLARATION, D.MONTANT_DU, D.ETAT "
                       "FROM DECLARATION_TVA_CA12_A A JOIN DECLA_TVA_ACOMPTE D ON D.ID = A.ID WHERE A.ID = :ID"));
    DeclarerLecture(
        QrRechAcompte, QStringLiteral("QrRechAcompte"), QStringLiteral("SELECT ID, ETAT FROM DECLA_TVA_ACOMPTE WHERE DATE_ACOMPTE = :DATE_ACOMPTE"));
    DeclarerLecture(QrBanque, QStringLiteral("QrBanque"), QStringLiteral("SELECT RBA_NOM, RBA_LIB FROM BANQUE ORDER BY RBA_NOM"));
    DeclarerLecture(QrTypePaiement, QStringLiteral("QrTypePaiement"), QStringLiteral("SELECT CODE, LIBELLE FROM TYPE_PAIEMENT ORDER BY CODE"));
    DeclarerProcedure(SpIdTVAAcompte, QStringLiteral("SpIdTVAAcompte"), QStringLiteral("ID_DECLA_TVA_ACOMPTE"));
    DeclarerProcedure(SpEnregPaiementTVA, QStringLiteral("SpEnregPaiementTVA"), QStringLiteral("TRANSFERT_COMPTA_PMT_TVA_ACPT"));

    TblListeDeclaTVA.OnNewRecord = [this](TDataSet& Liste) { TblListeDeclaTVANewRecord(Liste); };
    TblListeDeclaTVA.BeforePost = [this](TDataSet& Liste) { TblListeDeclaTVABeforePost(Liste); };
    // Posting the deposit is what triggers the database write, so it has to be the last post of a
    // series.
    TblListeDeclaTVA.AfterPost = [this](TDataSet&) { EcrireTout(); };
    TblListeDeclaTVARglt.OnNewRecord = [this](TDataSet& Reglement) { TblListeDeclaTVARgltNewRecord(Reglement); };
    TblDeclaAcompte.AfterOpen = [this](TDataSet&) { LierRegles(); };
    TblDeclaAcompte.OnNewRecord = [this](TDataSet& Cases) { TblDeclaAcompteNewRecord(Cases); };
    TblDeclaAcompte.BeforePost = [this](TDataSet& Cases) { TblDeclaAcompteBeforePost(Cases); };
    // A changed notice leaves its deposit row to write with it.
    TblDeclaAcompte.AfterEdit = [this](TDataSet&) { MettreEnEdition(TblListeDeclaTVA); };
    // Posting the boxes puts the deposit back in edit, so that its own Post follows, refreshes the
    // amount due and writes both.
    TblDeclaAcompte.AfterPost = [this](TDataSet&) { MettreEnEdition(TblListeDeclaTVA); };
    MdDeclaTVA_ACPT = this;
}

TMdDeclaTVA_ACPT::~TMdDeclaTVA_ACPT()
{
    if (MdDeclaTVA_ACPT == this)
        MdDeclaTVA_ACPT = nullptr;
}

// Takes the new ID from the procedure's output parameter X.
int TMdDeclaTVA_ACPT::IdAcompteTVA()
{
    return ExecuterProcedure(SpIdTVAAcompte, {}).ParamByName(QStringLiteral("X")).AsInteger();
}

// Does nothing when no window is registered, so the checks also run without one.
void TMdDeclaTVA_ACPT::Montrer(const char* Controle)
{
    if (Vue)
        Vue->MontrerControle(QString::fromLatin1(Controle));
}

// Bound at each opening of the boxes. CASE_03 and CASE_07 are never typed by the module's
// calculations for a deposit after the first year: they follow from these rules.
void TMdDeclaTVA_ACPT::LierRegles()
{
    TDataSet& c = TblDeclaAcompte;
    // Amount to pay: CASE_01 of 5 500 less CASE_02 of 500 gives 5 000, rounded to whole units. It
    // may come out negative.
    const auto case03 = [&c] { Ecrire(c, "CASE_03", arrondi(V(c, "CASE_01") - V(c, "CASE_02"), 0)); };
    // The credit takes the opposite order, CASE_06 less CASE_05.
    const auto case07 = [&c] { Ecrire(c, "CASE_07", arrondi(V(c, "CASE_06") - V(c, "CASE_05"), 0)); };
    Champ(c, "CASE_01").OnValidate = [case03](TField& Champ) {
        Positif(Champ, "Le montant de la CASE 01 ne peut être inférieur à 0");
        case03();
    };
    Champ(c, "CASE_02").OnValidate = [case03](TField& Champ) {
        Positif(Champ, "Le montant de la CASE 02 ne peut être inférieur à 0");
        case03();
    };
    Champ(c, "CASE_05").OnValidate = [case07](TField& Champ) {
        Positif(Champ, "Le montant de la CASE 05 ne peut être inférieur à 0");
        case07();
    };
    Champ(c, "CASE_06").OnValidate = [case07](TField& Champ) {
        Positif(Champ, "Le montant de la CASE 06 ne peut être inférieur à 0");
        case07();
    };
    // A refund is either 0 or above 760, and within the credit: with CASE_07 at 1 000, 760 is
    // refused, 761 and 1 000 pass, 1 001 is refused.
    Champ(c, "CASE_08").OnValidate = [&c](TField& Champ) {
        const double remboursement = Champ.AsFloat();
        if (remboursement > 0 && remboursement <= 760)
            Refuser("Le montant du remboursement qui est sollicité doit être supérieur à 760 €uros");
        if (remboursement > V(c, "CASE_07"))
            Refuser("Le montant du remboursement qui est sollicité ne peut être supérieur au montant du crédit de TVA");
    };
    // Suspending the deposit, or no longer, starts the expected amount over.
    Champ(c, "CASE_04").OnChange = [&c](TField&) {
        Ecrire(c, "CASE_01", 0);
        Ecrire(c, "CASE_02", 0);
    };
}

// The ID is drawn at once because the boxes and the payment copy it when their own rows are
// created.
void TMdDeclaTVA_ACPT::TblListeDeclaTVANewRecord(TDataSet& Liste)
{
    Champ(Liste, "ID").SetAsInteger(IdAcompteTVA());
    Champ(Liste, "DATE_ACOMPTE").Clear();
    Champ(Liste, "DATE_DECLARATION").Clear();
    Champ(Liste, "MOIS_ANNEE").SetAsString(QString());
    for (const char* montant : {"MONTANT_DU", "SOLDE", "PAIEMENT"})
        Ecrire(Liste, montant, 0);
    Champ(Liste, "EXO_PAIEMENT").SetAsString(QStringLiteral("F"));
}

// Needs the deposit row to be current, as the boxes take its ID.
void TMdDeclaTVA_ACPT::TblDeclaAcompteNewRecord(TDataSet& Cases)
{
    Champ(Cases, "ID").SetAsInteger(Champ(TblListeDeclaTVA, "ID").AsInteger());
    for (const char* montant : {"CASE_01", "CASE_02", "CASE_03", "CASE_05", "CASE_06", "CASE_07", "CASE_08"})
        Ecrire(Cases, montant, 0);
    Champ(Cases, "CASE_04").SetAsString(QStringLiteral("F"));
}

// Starts at zero, which PreparerReglement relies on to find nothing paid before; the bank is the
// company's default, or empty without a company.
void TMdDeclaTVA_ACPT::TblListeDeclaTVARgltNewRecord(TDataSet& Reglement)
{
    Champ(Reglement, "ID").SetAsInteger(Champ(TblListeDeclaTVA, "ID").AsInteger());
    Champ(Reglement, "DATE_PAIEMENT").Clear();
    Champ(Reglement, "TYPE_RGLT").SetAsString(QStringLiteral("Paiement"));
    Ecrire(Reglement, "MONTANT_REGLE", 0);
    Champ(Reglement, "MEMO").SetAsString(QString());
    Champ(Reglement, "RBA_CODE").SetAsString(Entreprise ? Entreprise->WBanqueDefaut() : QString());
    Champ(Reglement, "TYPE_PAIEMENT").SetAsString(QString());
}

// Checks the boxes against each other, which the rules on single fields cannot guarantee once
// another box changes.
void TMdDeclaTVA_ACPT::TblDeclaAcompteBeforePost(TDataSet& Cases)
{
    if (V(Cases, "CASE_03") > 0 && V(Cases, "CASE_07") > 0) {
        Montrer("EdCase01");
        Refuser("Les case 03 & 07 ne peuvent être renseignées dans la même déclaration, veuillez vérifier votre saisie");
    }
    // Repeats the limit on CASE_08 because the credit can shrink after it was typed: CASE_06 at 2
    // 000 and CASE_08 at 1 500 pass, then CASE_05 raised to 1 000 brings CASE_07 down to 1 000.
    if (V(Cases, "CASE_08") > V(Cases, "CASE_07"))
        Refuser("Le montant du remboursement sollicité (Case 0!) ne peut être supérieur au crédit de TVA calculé (Case 07), veuillez vérifier "
                "votre saisie");
}

// Requires a declaration date on every post, payments included, then derives the amount due from
// the boxes.
void TMdDeclaTVA_ACPT::TblListeDeclaTVABeforePost(TDataSet& Liste)
{
    if (Champ(Liste, "DATE_DECLARATION").IsNull()) {
        Montrer("EdDateDeclaration");
        Refuser("La saisie de la date de déclaration est obligatoire");
    }
    // A payment must stop here: with 1 000 due and 400 just paid, going on would put the balance
    // of 600 back to 1 000.
    if (reglement_ || !TblDeclaAcompte.Active() || TblDeclaAcompte.IsEmpty())
        return;
    const TDataSet& c = TblDeclaAcompte;
    double du = 0;
    // The amount to pay comes first, then the refund asked for, then the plain credit: CASE_07 at
    // 2 000 with CASE_08 at 1 500 gives 1 500.
    if (V(c, "CASE_03") > 0)
        du = V(c, "CASE_03");
    else if (V(c, "CASE_08") > 0)
        du = V(c, "CASE_08");
    else if (V(c, "CASE_07") > 0)
        du = V(c, "CASE_07");
    // "T" covers every case without an amount to pay, including boxes all at zero.
    Champ(Liste, "CREDIT").SetAsString(V(c, "CASE_03") > 0 ? QStringLiteral("F") : QStringLiteral("T"));
    if (du > 0) {
        Ecrire(Liste, "MONTANT_DU", du);
        Ecrire(Liste, "SOLDE", du);
    }
}

// The payment row, the boxes and the deposit land together, or none of them.
void TMdDeclaTVA_ACPT::EcrireTout()
{
    // During a payment, EnregistrerReglement writes the rows itself inside its open transaction.
    if (reglement_)
        return;
    ValiderMisesAJour(MdBaseFactDev->VaDovuzADO, {&TblListeDeclaTVARglt, &TblDeclaAcompte, &TblListeDeclaTVA});
}

// False without a company, which sends the deposit to the calculation based on the previous year.
bool TMdDeclaTVA_ACPT::PremiereAnnee(int Annee)
{
    return Entreprise && Annee == Entreprise->WDateAssujettiTVA().date().year();
}

// Checks the month typed, then either reopens the deposit already held for it or starts a new one.
// A wrong month or year ends in Abort, while a declined confirmation or a deposit already paid
// returns an empty result.
TMoisAcompte TMdDeclaTVA_ACPT::AccepterMois(const QString& Texte, TMdDeclaTVACA12& ModuleCA12)
{
    const auto remettre = [this] { Montrer("EdMoisAnnee"); };
    const QString saisi = ControleMoisAnnee(Texte, remettre);
    // Month and year are cut by position: "07/2024" gives 7 and 2024.
    const int mois = saisi.left(2).toInt();
    const int annee = saisi.mid(3).toInt();
    if (mois != 7 && mois != 12) {
        remettre();
        Refuser("Le mois de saisie pour les acomptes doit être Juillet (07) ou décembre (12), veuillez vérifier votre saisie");
    }
    const QString question = mois == 7 ? S("Confirmez-vous l'avis de création de l'acompte pour le mois de juillet ")
                                       : S("Confirmez-vous l'avis de création de l'acompte pour le mois de décembre ");
    if (!MessageDlgInfoAsk(question + QString::number(annee) + QStringLiteral("?")))
        return {};
    // Without a company the bound is 0, so no year is turned down.
    const int assujetti = Entreprise ? Entreprise->WDateAssujettiTVA().date().year() : 0;
    if (annee < assujetti) {
        remettre();
        Refuser("Vous ne pouvez pas saisir une date de règlement d'acompte antérieure à votre date d'assujettissement");
    }
    TMoisAcompte resultat{true,
        PremiereAnnee(annee) ? S("Vous êtes dans votre première année d'exercice comptable, vous pouvez estimer le montant de votre acompte ou "
                                 "déclarer un acompte à 0")
                             : S("L'acompte du mois de juillet s'élève à 55%  de la TVA due  l'année précédente (ligne 57 de la déclaration  "
                                 "CA12), celui du mois de décembre s'élève à 40%")};
    TSQuery& l = TblListeDeclaTVA;
    const QDate jour(annee, mois, 1);
    TSQuery& existant = QrRechAcompte;
    // Deposits are stored at the first day of their month, at midnight, by DebuterAcompte; the
    // search must use the same form to find them.
    Rouvrir(existant, {{"DATE_ACOMPTE", jour.startOfDay()}});
    if (!existant.IsEmpty()) {
        if (!MessageDlgInfoAsk(S("Une déclaration d'acompte pour cette date a déjà été effectuée"), S("Voulez-vous la mettre à jour ?"))) {
            remettre();
            Abort();
        }
        if (Champ(existant, "ETAT").AsString() == S("Déclarée et payée")) {
            MessageDlgErreur(S("Cet avis d'acompte a été comptabilisé, modification impossible"));
            return {};
        }
        // Read before Close, which gives up the row.
        const int id = Champ(existant, "ID").AsInteger();
        existant.Close();
        // The row being entered is dropped before moving to the existing deposit, which is edited
        // in its place.
        l.Cancel();
        l.Locate(QStringLiteral("ID"), id);
        l.Edit();
        Rouvrir(TblDeclaAcompte, {{"ID", id}});
        // A deposit may have no boxes yet; they are then created under its ID.
        if (TblDeclaAcompte.IsEmpty())
            TblDeclaAcompte.Append();
        else
            TblDeclaAcompte.Edit();
        return resultat;
    }
    existant.Close();
    // Comes before either calculation, since both read the dates it writes.
    DebuterAcompte(mois, annee);
    if (PremiereAnnee(annee))
        CalculPremiereAnnee(ModuleCA12);
    else
        CalculAttendu(false);
    return resultat;
}

// Works on the deposit already current: unlike AccepterMois it neither checks the month nor
// changes the period. MoisAnnee must be in the "MM/yyyy" form.
void TMdDeclaTVA_ACPT::Recalculer(const QString& MoisAnnee, TMdDeclaTVACA12& ModuleCA12)
{
    MettreEnEdition(TblListeDeclaTVA);
    if (PremiereAnnee(MoisAnnee.mid(3).toInt()))
        CalculPremiereAnnee(ModuleCA12);
    else
        CalculAttendu(true);
}

// Fills the deposit's dates and state, then opens its boxes, adding them if there are none.
void TMdDeclaTVA_ACPT::DebuterAcompte(int Mois, int Annee)
{
    TDataSet& l = TblListeDeclaTVA;
    MettreEnEdition(l);
    const QDate jour(Annee, Mois, 1);
    Champ(l, "DATE_ACOMPTE").SetAsDateTime(jour.startOfDay());
    Champ(l, "MOIS_ANNEE").SetAsString(jour.toString(QStringLiteral("MM/yyyy")));
    Champ(l, "ETAT").SetAsString(QStringLiteral("En cours"));
    const bool juillet = Mois == 7;
    // July covers 1 January to 30 June, December covers 1 July to 30 November; both periods end on
    // a 30th, hence the single day.
    Champ(l, "DATE_DEB_CALC").SetAsDateTime(QDate(Annee, juillet ? 1 : 7, 1).startOfDay());
    Champ(l, "DATE_FIN_CALC").SetAsDateTime(QDate(Annee, juillet ? 6 : 11, 30).startOfDay());
    Rouvrir(TblDeclaAcompte, {{"ID", Champ(l, "ID").AsInteger()}});
    if (TblDeclaAcompte.IsEmpty())
        TblDeclaAcompte.Append();
}

// Bases the deposit on the CA12 return closed on 31 December of the year before: for a deposit of
// July 2024, the one ending 31/12/2023.
void TMdDeclaTVA_ACPT::CalculAttendu(bool Recalcul)
{
    TDataSet& c = TblDeclaAcompte;
    const QDate acompte = Champ(TblListeDeclaTVA, "DATE_ACOMPTE").AsDateTime().date();
    Rouvrir(QrRechDeclaCA12, {{"DATE_FIN", QDate(acompte.year() - 1, 12, 31).startOfDay()}});
    MettreEnEdition(c);
    // With no such return there is nothing to take a share of, so the boxes go back to zero and
    // the user fills them.
    if (QrRechDeclaCA12.IsEmpty()) {
        for (const char* montant : {"CASE_01", "CASE_02", "CASE_05", "CASE_06", "CASE_08"})
            Ecrire(c, montant, 0);
        Champ(c, "CASE_04").SetAsString(QStringLiteral("F"));
    } else if (acompte.month() == 7) {
        // The carry into CASE_02 belongs to the first calculation in July; a recalculation keeps
        // what the box already holds.
        if (!Recalcul && V(QrRechDeclaCA12, "CASE_52") > 0)
            Ecrire(c, "CASE_02", V(QrRechDeclaCA12, "CASE_52"));
        // 55% in July and 40% in December, in whole units: a CASE_57 of 10 000 gives 5 500, then 4
        // 000.
        if (V(QrRechDeclaCA12, "CASE_57") > 0)
            Ecrire(c, "CASE_01", arrondi(V(QrRechDeclaCA12, "CASE_57") * 55 / 100, 0));
    } else
        Ecrire(c, "CASE_01", arrondi(V(QrRechDeclaCA12, "CASE_57") * 40 / 100, 0));
    QrRechDeclaCA12.Close();
}

// There is no previous year to refer to, so the CA12 module works out the boxes from the deposit's
// own period, by debits for "D" and by receipts for any other setting.
void TMdDeclaTVA_ACPT::CalculPremiereAnnee(TMdDeclaTVACA12& ModuleCA12)
{
    const QDate debut = Champ(TblListeDeclaTVA, "DATE_DEB_CALC").AsDateTime().date();
    const QDate fin = Champ(TblListeDeclaTVA, "DATE_FIN_CALC").AsDateTime().date();
    if (ParamGeneraux && ParamGeneraux->WGestionTVA() == QStringLiteral("D"))
        ModuleCA12.CalculAcompteDebit(debut, fin, TblDeclaAcompte);
    else
        ModuleCA12.CalculAcompteEncaissement(debut, fin, TblDeclaAcompte);
}

// Saves what is in entry, checks the date, asks for confirmation, then changes the state.
// Confirmer is called only when the checks have passed.
void TMdDeclaTVA_ACPT::Declarer(const std::function<bool()>& Confirmer)
{
    TDataSet& l = TblListeDeclaTVA;
    // The boxes go first: their post puts the deposit in edit, so the next test finds it in entry
    // and its Post writes both.
    if (EnSaisie(TblDeclaAcompte))
        TblDeclaAcompte.Post();
    if (EnSaisie(l))
        l.Post();
    const QDateTime declaration = Champ(l, "DATE_DECLARATION").AsDateTime();
    Rouvrir(QrRechExercice2);
    // MIN and MAX return one row of nulls when there are no exercises, so the null test is what
    // refuses that case. The two bounds themselves are accepted.
    const bool dansExercices = !Champ(QrRechExercice2, "DATE_MIN").IsNull() && declaration >= Champ(QrRechExercice2, "DATE_MIN").AsDateTime()
        && declaration <= Champ(QrRechExercice2, "DATE_MAX").AsDateTime();
    QrRechExercice2.Close();
    if (!dansExercices)
        Refuser("Il n'existe pas d'exercice fiscal pour la date de déclaration, vous devez créer votre exercice avant de générer votre "
                "déclaration");
    // A refusal keeps the rows saved above and leaves the state as it was.
    if (!Confirmer())
        return;
    MettreEnEdition(l);
    Ecrire(l, "PAIEMENT", 0);
    // Provisional when the boxes hold an amount: the Post below goes through
    // TblListeDeclaTVABeforePost, which sets the balance to the amount due, for instance 4 000.
    Ecrire(l, "SOLDE", 0);
    // A deposit of zero has no payment to wait for: it goes straight to paid, with a payment row
    // of zero to record it.
    if (V(l, "MONTANT_DU") != 0)
        Champ(l, "ETAT").SetAsString(S("Déclarée"));
    else {
        Champ(l, "ETAT").SetAsString(S("Déclarée et payée"));
        Rouvrir(QrRechExercice, {{"DATE_DECLA", declaration}});
        // Stays empty if no exercise holds the date, which is possible when it falls between two
        // of them.
        const QString exercice = QrRechExercice.IsEmpty() ? QString()
                                                          : Champ(QrRechExercice, "DT_DEB_EX").AsDateTime().toString(QStringLiteral("dd/MM/yyyy"))
                + QStringLiteral(" au ") + Champ(QrRechExercice, "DT_FIN_EX").AsDateTime().toString(QStringLiteral("dd/MM/yyyy"));
        QrRechExercice.Close();
        TDataSet& r = TblListeDeclaTVARglt;
        // An open list is kept as it is rather than read again.
        if (!r.Active())
            Rouvrir(TblListeDeclaTVARglt);
        if (r.Locate(QStringLiteral("ID"), Champ(l, "ID").AsInteger()))
            r.Edit();
        else
            r.Append();
        Champ(r, "DATE_PAIEMENT").Clear();
        Champ(r, "TYPE_RGLT").SetAsString(QStringLiteral("Paiement"));
        Champ(r, "EXERCICE_FISCAL").SetAsString(exercice);
        Ecrire(r, "MONTANT_REGLE", 0);
        Champ(r, "MEMO").SetAsString(QString());
        Champ(r, "RBA_CODE").SetAsString(QString());
        r.Post();
    }
    if (EnSaisie(TblDeclaAcompte))
        TblDeclaAcompte.Post();
    // Last, because this post writes the payment row and the boxes along with the deposit.
    l.Post();
}

// Must run before the payment window is filled in: it places the payment row on the deposit's ID
// and notes what was already paid.
void TMdDeclaTVA_ACPT::PreparerReglement(bool Remboursement)
{
    TDataSet& r = TblListeDeclaTVARglt;
    Rouvrir(TblListeDeclaTVARglt);
    if (r.Locate(QStringLiteral("ID"), Champ(TblListeDeclaTVA, "ID").AsInteger()))
        r.Edit();
    else
        r.Append();
    Champ(r, "TYPE_RGLT").SetAsString(Remboursement ? QStringLiteral("Remboursement") : QStringLiteral("Paiement"));
    // Kept aside because the user types over this field; a new row gives 0.
    totalAvant_ = V(r, "MONTANT_REGLE");
}

// Stops at the first fault, with the focus on its control; it returns false rather than aborting,
// so the window stays in charge.
bool TMdDeclaTVA_ACPT::ControlerReglement()
{
    const TDataSet& r = TblListeDeclaTVARglt;
    const TDataSet& l = TblListeDeclaTVA;
    const auto refus = [this](const char* Message, const char* Controle) {
        MessageDlgErreur(S(Message));
        Montrer(Controle);
        return false;
    };
    if (ErreurChampNumNonRenseigne(Champ(r, "MONTANT_REGLE"))) {
        Montrer("EdMontantRegle");
        return false;
    }
    const double montant = V(r, "MONTANT_REGLE");
    if (montant < 0)
        return refus("Vous ne pouvez pas saisir de montant négatif pour le montant réglé", "EdMontantRegle");
    if (Champ(r, "DATE_PAIEMENT").IsNull())
        return refus("La date de paiement de la TVA est obligatoire, veuillez vérifier votre saisie", "EdDatePaiement");
    // The payment must fall after the period: for a July deposit ending 30/06, 1 July is the first
    // day accepted.
    if (Champ(l, "DATE_FIN_CALC").AsDateTime().date() >= Champ(r, "DATE_PAIEMENT").AsDateTime().date())
        return refus("Vous ne pouvez pas positionner une date de paiement pour une période pendant laquelle des déclarations de TVA ont déjà été "
                     "soumises, veuillez vérifier votre saisie",
            "EdDatePaiement");
    if (Champ(r, "TYPE_PAIEMENT").AsString().trimmed().isEmpty())
        return refus("Le mode de règlement est obligatoire, veuillez vérifier votre saisie", "EdModeRglt");
    // Compared in whole units and by size, a negative balance counting as positive: for a balance
    // of 1 000, 1 000.40 passes and 1 000.60 is refused.
    const double solde = arrondi(V(l, "SOLDE"), 0);
    if (arrondi(montant, 0) > (solde >= 0 ? solde : -solde))
        return refus("Le montant saisi ne peut-être supérieur au solde, veuillez vérifier votre saisie ou forcer les données de la déclaration",
            "EdMontantRegle");
    return true;
}

// ID of the exercise holding that day, both ends included, or the current exercise when none does.
int TMdDeclaTVA_ACPT::ExerciceDe(const QDate& Jour)
{
    Rouvrir(QrRechExercice, {{"DATE_DECLA", Jour.startOfDay()}});
    const int exercice = QrRechExercice.IsEmpty() ? IdExerciceCourant : Champ(QrRechExercice, "ID").AsInteger();
    QrRechExercice.Close();
    return exercice;
}

// Saves the payment prepared by PreparerReglement. On failure it restores the values to the rows
// and returns false, so the same entry can be sent again.
bool TMdDeclaTVA_ACPT::EnregistrerReglement()
{
    if (!ControlerReglement())
        return false;
    TDataSet& r = TblListeDeclaTVARglt;
    TDataSet& l = TblListeDeclaTVA;
    const double montant = V(r, "MONTANT_REGLE");
    const bool paiement = Champ(r, "TYPE_RGLT").AsString() == QStringLiteral("Paiement");
    const QDate jour = Champ(r, "DATE_PAIEMENT").AsDateTime().date();
    // Taken before anything is written, since the handler below needs them to undo the changes in
    // memory, which a rollback in the database does not touch.
    const QVariant solde = Champ(l, "SOLDE").Value();
    const QVariant paye = Champ(l, "PAIEMENT").Value();
    const QVariant etat = Champ(l, "ETAT").Value();
    try {
        // The posting, the payment row and the deposit land together, or none of them.
        TTransactionGuard transaction(MdBaseFactDev->VaDovuzADO);
        TStoredProc& sp = ExecuterProcedure(SpEnregPaiementTVA,
            {{"EXERCICE", ExerciceDe(jour)}, {"MONTANT", montant}, {"DATE_RGLT", jour.startOfDay()},
                {"PAIEMENT", paiement ? QStringLiteral("T") : QStringLiteral("F")}, {"RBA_CODE", Champ(r, "RBA_CODE").AsString()},
                {"MOD_PAIEMENT", Champ(r, "TYPE_PAIEMENT").AsString()}, {"ID", Champ(l, "ID").AsInteger()}});
        // The identifiers returned by the posting are kept with the payment row.
        Champ(r, "ID_EX_RECETTE").SetAsInteger(sp.ParamByName(QStringLiteral("ID_EX_RECETTE")).AsInteger());
        Champ(r, "ORDER_ID_REC").SetAsInteger(sp.ParamByName(QStringLiteral("ORDER_ID_RECETTE")).AsInteger());
        Champ(r, "ORDER_ID_ACHAT").SetAsInteger(sp.ParamByName(QStringLiteral("ORDER_ID_ACHAT")).AsInteger());
        // The row holds the running total: 400 paid before and 600 typed give 1 000, while the
        // procedure received only the 600.
        Ecrire(r, "MONTANT_REGLE", montant + totalAvant_);
        MettreEnEdition(l);
        // A refund closes the balance whatever its amount; a payment only lowers it.
        Ecrire(l, "SOLDE", paiement ? V(l, "SOLDE") - montant : 0);
        Ecrire(l, "PAIEMENT", V(l, "PAIEMENT") + montant);
        // Rounded to cents, so a tiny remainder from floating-point subtraction does not keep the
        // deposit unpaid.
        if (arrondi(V(l, "SOLDE"), 2) == 0)
            Champ(l, "ETAT").SetAsString(S("Déclarée et payée"));
        r.Post();
        // Raised around this post alone: the balance just computed is not replaced by the amount
        // due, and EcrireTout does not write outside the transaction.
        reglement_ = true;
        l.Post();
        reglement_ = false;
        // A refused write is turned into an exception so that it takes the same way back as any
        // other failure.
        if (!ValiderMisesAJour(transaction, {&r, &l}))
            throw std::runtime_error("payment not written");
        return true;
    } catch (...) {
        // The deposit's Post may have thrown with the flag still raised, which would cut later
        // posts off from the database.
        reglement_ = false;
        // The deposit as it was, the payment as typed, for the user to try again.
        MettreEnEdition(l);
        Champ(l, "SOLDE").SetValue(solde);
        Champ(l, "PAIEMENT").SetValue(paye);
        Champ(l, "ETAT").SetValue(etat);
        MettreEnEdition(r);
        // Puts back the amount typed and not the total: otherwise a second try would add
        // totalAvant_ again, making 1 400 out of 400 and 600.
        Ecrire(r, "MONTANT_REGLE", montant);
        MessageDlgErreur(S("Une erreur s'est produite lors de l'enregistrement du règlement de la TVA - ERREUR 0002 "));
        return false;
    }
}
