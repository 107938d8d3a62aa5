/*
 * Keeps the treasury transfers of one fiscal year, from the blank row to the accounting entry.
 * Enregistrer drives the storing: its Post fires the BeforePost rule, which takes the date typed
 * in the open form, checks the row and gives it its number, and a new row is then handed to the
 * accounting procedure under that number. The current year, its bounds and its closed flag are
 * globals read at each step, while a list already open keeps the year it was opened on.
 */
#include "MVirement.h"

#include "DeclarationModule.h"
#include "FormatNombre.h"
#include "Globales.h"
#include "Horloge.h"
#include "UPaiCom1.h"
#include "VueVirement.h"

// The key is the pair of number and year, as the number is asked for one year at a time. The
// year's two dates come from the join with EXERCICES, so they are left out of the stored columns.
TMdVirement::TMdVirement(QObject* owner)
    : TDonneesReference(QStringLiteral("TblVirement"),
        QStringLiteral("SELECT V.ID_VIREMENT, V.ID_EXERCICE, V.DATE_VIR, V.RBA_NOM_DEB, V.RBA_NOM_CRED, V.VIR_MONTANT, V.VIR_NATURE, "
                       "V.TRANSFERT_COMPTA, E.DT_DEB_EX, E.DT_FIN_EX FROM VIREMENT V JOIN EXERCICES E ON E.ID = V.ID_EXERCICE "
                       "WHERE V.ID_EXERCICE = :ID_EXERCICE ORDER BY V.ID_VIREMENT"),
        QStringLiteral("VIREMENT"), {QStringLiteral("ID_VIREMENT"), QStringLiteral("ID_EXERCICE")},
        {QStringLiteral("ID_VIREMENT"), QStringLiteral("ID_EXERCICE"), QStringLiteral("DATE_VIR"), QStringLiteral("RBA_NOM_DEB"),
            QStringLiteral("RBA_NOM_CRED"), QStringLiteral("VIR_MONTANT"), QStringLiteral("VIR_NATURE"), QStringLiteral("TRANSFERT_COMPTA")},
        owner)
{
    setObjectName(QStringLiteral("MdVirement"));
    DeclarerChamps(TblVirement,
        {{"ID_VIREMENT", ftInteger, 0, "N°"}, {"ID_EXERCICE", ftInteger}, {"DATE_VIR", ftDateTime, 0, "Date du virement"},
            {"RBA_NOM_DEB", ftString, 20, "Débiteur"}, {"RBA_NOM_CRED", ftString, 20, "Créditeur"}, {"VIR_MONTANT", ftFloat, 0, "Montant"},
            {"VIR_NATURE", ftString, 60, "Nature"}, {"TRANSFERT_COMPTA", ftString, 1}});
    FormaterDate(TblVirement.FieldByName(QStringLiteral("DATE_VIR")));
    FormaterChamp(TblVirement.FieldByName(QStringLiteral("VIR_MONTANT")), FormatMontant, QStringLiteral("0.00"));
    // The year is bound at each opening: after a change of current year the list must be closed
    // and opened again to follow it.
    TblVirement.BeforeOpen
        = [](TDataSet& DataSet) { static_cast<TSQuery&>(DataSet).ParamByName(QStringLiteral("ID_EXERCICE")).SetValue(IdExerciceCourant); };
    // The closed year is tested before the row enters insert or edit, so the user is stopped
    // before typing; the post tests it again, as the flag may have changed meanwhile.
    TblVirement.BeforeInsert = [this](TDataSet&) { RefuserExerciceClos(); };
    TblVirement.BeforeEdit = [this](TDataSet&) { RefuserExerciceClos(); };
    TblVirement.OnNewRecord = [this](TDataSet& DataSet) { TblVirementNewRecord(DataSet); };
    TblVirement.BeforePost = [this](TDataSet& DataSet) { TblVirementBeforePost(DataSet); };
    // Nobody edits the list's rows in place: only the entry form puts them in edit.
    DsVirement.AutoEdit = false;

    DeclarerLecture(QrBanque, QStringLiteral("QrBanque"), QStringLiteral("SELECT RBA_NOM, RBA_DOMICI, RBA_LIB FROM BANQUE ORDER BY RBA_NOM"));
    DsBanque.SetDataSet(&QrBanque);
    DeclarerProcedure(SpIdVirement, QStringLiteral("SpIdVirement"), QStringLiteral("ID_VIREMENT"));
    DeclarerProcedure(SpTransfertCompta, QStringLiteral("SpTransfertCompta"), QStringLiteral("TRANSFERT_COMPTA_VIREMENT"));
    MdVirement = this;
}

TMdVirement::~TMdVirement()
{
    if (MdVirement == this)
        MdVirement = nullptr;
}

void TMdVirement::OuvrirBanques()
{
    // Closing first makes the select run again, so accounts added since the last opening are
    // offered.
    QrBanque.Close();
    QrBanque.Open();
}

// Null when no form is attached or when the attached one is not a TVueVirement; the caller must
// test it.
TVueVirement* TMdVirement::VueVirement() const
{
    return dynamic_cast<TVueVirement*>(Vue);
}

void TMdVirement::RefuserExerciceClos()
{
    if (ExerciceCourantCloture)
        Refuser(QStringLiteral("Opération interdite sur un exercice clôturé"));
}

void TMdVirement::TblVirementNewRecord(TDataSet& DataSet)
{
    DataSet.FieldByName(QStringLiteral("ID_EXERCICE")).SetAsInteger(IdExerciceCourant);
    // Today even outside the year: the check of the post asks for another date then.
    DataSet.FieldByName(QStringLiteral("DATE_VIR")).SetAsDateTime(Aujourdhui().startOfDay());
    DataSet.FieldByName(QStringLiteral("RBA_NOM_DEB")).SetAsString(QString());
    DataSet.FieldByName(QStringLiteral("RBA_NOM_CRED")).SetAsString(QString());
    DataSet.FieldByName(QStringLiteral("VIR_MONTANT")).SetAsFloat(0);
    DataSet.FieldByName(QStringLiteral("VIR_NATURE")).SetAsString(QString());
    DataSet.FieldByName(QStringLiteral("TRANSFERT_COMPTA")).SetAsString(QStringLiteral("F"));
}

// The checks come before the numbering, so that an entry refused by one of them takes no number.
void TMdVirement::TblVirementBeforePost(TDataSet& DataSet)
{
    RefuserExerciceClos();
    TField& date = DataSet.FieldByName(QStringLiteral("DATE_VIR"));
    const QString controleDate = QStringLiteral("EdDateVirement");
    // With a form open, its text replaces the field's value, and an empty text clears the field so
    // that the mandatory check below catches it. Without a form, the value already in the field is
    // checked.
    if (const TVueVirement* vue = VueVirement()) {
        const QString texte = vue->TexteDateVirement().trimmed();
        // A text such as "31/02/2024" has the right shape but names no day, so it gives an invalid
        // date and is refused like a malformed one.
        const QDate saisie = QDate::fromString(texte, QStringLiteral("dd/MM/yyyy"));
        if (!texte.isEmpty() && !saisie.isValid())
            Refuser(QStringLiteral("Le format de la date de virement doit être jj/mm/yyyy, veuillez vérifier votre saisie"), controleDate);
        if (texte.isEmpty())
            date.Clear();
        else
            date.SetAsDateTime(saisie.startOfDay());
    }
    Obligatoire("DATE_VIR", controleDate);
    const QDate jour = date.AsDateTime().date();
    // Both bounds belong to the year: for a year from 01/01/2024 to 31/12/2024, the transfer of
    // 31/12/2024 passes and that of 01/01/2025 is refused.
    if (jour < DebutExerciceCourant || jour > FinExerciceCourant)
        Refuser(QStringLiteral("La date du virement doit être comprise dans la période de l'exercice comptable"), controleDate);
    Obligatoire("RBA_NOM_DEB", QStringLiteral("EdCptDeb"));
    Obligatoire("RBA_NOM_CRED", QStringLiteral("EdCptCred"));
    // Compared without outer blanks, so "CAISSE" and "CAISSE " count as the same account.
    if (DataSet.FieldByName(QStringLiteral("RBA_NOM_DEB")).AsString().trimmed()
        == DataSet.FieldByName(QStringLiteral("RBA_NOM_CRED")).AsString().trimmed())
        Refuser(QStringLiteral("Le compte débiteur et le compte créditeur doivent être différents"), QStringLiteral("EdCptCred"));
    if (ErreurChampNumNonRenseigne(DataSet.FieldByName(QStringLiteral("VIR_MONTANT"))))
        Refuser(QString(), QStringLiteral("EdVirMontant"));
    Obligatoire("VIR_NATURE", QStringLiteral("EdVirNature"));
    Numeroter("ID_VIREMENT", [this, &DataSet] {
        ExecuterProcedure(SpIdVirement, {{"ID_EXERCICE", DataSet.FieldByName(QStringLiteral("ID_EXERCICE")).AsInteger()}});
        return SpIdVirement.ParamByName(QStringLiteral("X")).AsInteger();
    });
}

void TMdVirement::Enregistrer()
{
    // Read before Post, which ends the insert state. The posting depends on it: a transfer whose
    // nature is merely edited must not be sent to accounting a second time.
    const bool nouveau = TblVirement.State() == dsInsert;
    TblVirement.Post();
    if (nouveau)
        ExecuterProcedure(SpTransfertCompta,
            {{"ID_EXERCICE", IdExerciceCourant}, {"ID_VIREMENT", TblVirement.FieldByName(QStringLiteral("ID_VIREMENT")).AsInteger()}});
}
