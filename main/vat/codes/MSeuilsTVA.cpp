/*
 * Data module of the VAT thresholds, with one record per year in SEUILS_TVA. A new record starts
 * from zeros and takes over the previous year's amounts when there are some. RecalculSeuils
 * replaces the amounts by the official ones, and the checks before posting apply whatever the
 * source of the figures. Deletion depends on the documents of the year.
 */
#include "MSeuilsTVA.h"

#include "Abort.h"
#include "DeclarationModule.h"
#include "FormatNombre.h"
#include "Messages.h"
#include "UClassesParam.h"
#include "UPaiCom1.h"

#include <exception>

// The constructor pairs these names with its labels by index, so the order here is part of the
// contract.
const QStringList MontantsSeuilsTVA{QStringLiteral("SEUILS_TVA_BIENS"), QStringLiteral("SEUILS_TVA_TOLERANCE_BIENS"),
    QStringLiteral("SEUILS_TVA_SERVICES"), QStringLiteral("SEUILS_TVA_TOLERANCE_SERVICES")};

TMdSeuilsTVA::TMdSeuilsTVA(QObject* owner)
    : TMdTableAnnuelle(
        QStringLiteral("QrSeuilsTVA"), QStringLiteral("Select * From SEUILS_TVA Order by ANNEE desc"), QStringLiteral("SEUILS_TVA"), {}, owner)
{
    UpdSeuilsTVA.setObjectName(QStringLiteral("UpdSeuilsTVA"));
    DsSeuilsTVA.setObjectName(QStringLiteral("DsSeuilsTVA"));
    // The join makes the count 0 for a year that has no row in PERIODES, even if documents bear a
    // date in it.
    DeclarerLecture(QrRechFactures, QStringLiteral("QrRechFactures"),
        QStringLiteral("Select COUNT(1) From FACTDEV F, PERIODES P Where P.ANNEE =:ANNEE and P.ANNEE = extract(YEAR FROM F.DF_DATE)"));
    DeclarerLecture(QrSeuilsOfficiels, QStringLiteral("QrSeuilsOfficiels"), QStringLiteral("Select * From SEUILS_TVA_ANNEE(:ANNEE, :ENT_MGR)"));

    DeclarerChamps(QrSeuilsTVA, {{"ANNEE", ftSmallint, 0, "Année"}});
    // One label per entry of MontantsSeuilsTVA, in the same order; an amount added there needs its
    // label here.
    const char* libelles[] = {"Seuil TVA (Biens)", "Seuil de tolérance TVA (Biens)", "Seuil TVA (Services)", "Seuil de tolérance TVA (Services)"};
    for (int i = 0; i < MontantsSeuilsTVA.size(); ++i) {
        TField& montant = QrSeuilsTVA.AddField(MontantsSeuilsTVA[i], ftFloat);
        montant.SetDisplayLabel(QString::fromUtf8(libelles[i]));
        // The three sections of the first format serve positive, negative and zero amounts, so a
        // zero is shown as a dash.
        FormaterChamp(montant, QStringLiteral("### ##0.00;-### ##0.00;-"), QStringLiteral("0.00"));
    }
    QrSeuilsTVA.OnNewRecord = [this](TDataSet& ds) { QrSeuilsTVANewRecord(ds); };
    QrSeuilsTVA.BeforePost = [this](TDataSet& ds) { QrSeuilsTVABeforePost(ds); };
}

TMdSeuilsTVA::~TMdSeuilsTVA()
{
    if (MdSeuilsTVA == this)
        MdSeuilsTVA = nullptr;
}

void TMdSeuilsTVA::QrSeuilsTVANewRecord(TDataSet&)
{
    // These defaults come first because they are what remains when CopierAnneePrecedente returns
    // false.
    Champ(QStringLiteral("ANNEE")).SetAsInteger(0);
    for (const QString& montant : MontantsSeuilsTVA)
        Champ(montant).SetAsFloat(0);
    Champ(QStringLiteral("FORCER_TAUX")).SetAsString(QStringLiteral("F"));
    if (!CopierAnneePrecedente())
        return;
    // If the year read is 2023, the new record is proposed for 2024 with the amounts of 2023.
    // FORCER_TAUX is not copied and stays at "F".
    Champ(QStringLiteral("ANNEE")).SetAsInteger(QrRechPeriode.FieldByName(QStringLiteral("ANNEE")).AsInteger() + 1);
    for (const QString& montant : MontantsSeuilsTVA)
        Champ(montant).SetValue(QrRechPeriode.FieldByName(montant).Value());
}

// Writes the official amounts into the current record without posting it, so the checks before
// posting are still to come.
void TMdSeuilsTVA::RecalculSeuils()
{
    if (!EnSaisie())
        Requete.Edit();
    bool connu = false;
    try {
        // A missing company is treated like one whose WEntMgr is false: the parameter is "F".
        connu = Trouve(
            QrSeuilsOfficiels, {{"ANNEE", Annee()}, {"ENT_MGR", Entreprise && Entreprise->WEntMgr() ? QStringLiteral("T") : QStringLiteral("F")}});
        if (connu)
            for (const QString& montant : MontantsSeuilsTVA)
                Champ(montant).SetAsFloat(QrSeuilsOfficiels.FieldByName(montant).AsFloat());
    } catch (const std::exception&) {
        MessageDlgErreur(QStringLiteral("Une erreur s'est produite lors du re-calcul des taux"));
        Abort();
    }
    // Tested outside the try block, so that leaving by Abort cannot be caught by the handler above
    // and reported as a calculation error.
    if (!connu) {
        MessageDlgInfo(QStringLiteral("Les taux sont inconnus pour l'année saisie"));
        Abort();
    }
}

void TMdSeuilsTVA::QrSeuilsTVABeforePost(TDataSet&)
{
    // The order counts: the year must be filled before a duplicate is looked for, and the four
    // amounts before they are compared.
    Exiger(QStringLiteral("ANNEE"));
    RefuserAnneeExistante(TexteAnneeExistante);
    for (const char* montant : {"SEUILS_TVA_BIENS", "SEUILS_TVA_SERVICES", "SEUILS_TVA_TOLERANCE_BIENS", "SEUILS_TVA_TOLERANCE_SERVICES"})
        Exiger(QString::fromLatin1(montant));
    ControlerTolerance("SEUILS_TVA_BIENS", "SEUILS_TVA_TOLERANCE_BIENS", QStringLiteral("biens"));
    ControlerTolerance("SEUILS_TVA_SERVICES", "SEUILS_TVA_TOLERANCE_SERVICES", QStringLiteral("services"));
}

void TMdSeuilsTVA::ControlerTolerance(const char* Seuil, const char* Tolerance, const QString& Activite)
{
    const QString tolerance = QString::fromLatin1(Tolerance);
    // Both sides are rounded to the cent, and equality passes: a threshold of 100.004 and a
    // tolerance of 100.00 both give 100.00 and are accepted, while a tolerance of 99.99 is
    // refused.
    if (arrondi(Champ(tolerance).AsFloat(), 2) >= arrondi(Champ(QString::fromLatin1(Seuil)).AsFloat(), 2))
        return;
    Refuser(QStringLiteral("Le seuil de tolérance de la franchise en base (%1) ne peut être inférieur au seuil de tolérance, veuillez vérifier votre "
                           "saisie")
                .arg(Activite),
        tolerance);
}

bool TMdSeuilsTVA::Supprimer()
{
    // The documents are checked first, so a year held back by them is refused without asking for a
    // confirmation.
    if (DocumentsDansAnnee(QrRechFactures))
        return false;
    return SupprimerApresConfirmation(
        QStringLiteral("Confirmez-vous la suppression de ces seuils de TVA pour l'année ") + QString::number(Annee()) + QStringLiteral(" ?"));
}
