/*
 * Runs the life of a fiscal year record: a new one is pre-filled to follow the latest end date,
 * checked before it is posted, then written to the database after the post. The three handlers set
 * on QrExercice run in that order. The check before the post also clears the default flag of
 * another year, but only in the cache of QrExeDefault; the flag defautDeplace_ tells the handler
 * after the post to write that cache too. The small read queries are closed and reopened at each
 * use, so that they answer for the current parameters and data.
 */
#include "MExercice.h"

#include "Abort.h"
#include "DeclarationModule.h"
#include "FormatNombre.h"
#include "MBaseFactDev.h"
#include "Messages.h"
#include "UClassesParam.h"
#include "UClassesRegles.h"
#include "UStdCom1.h"

namespace {

const QString Colonnes[] = {QStringLiteral("ID"), QStringLiteral("DT_DEB_EX"), QStringLiteral("DT_FIN_EX"), QStringLiteral("EX_CLOTURE"),
    QStringLiteral("EX_DEFAULT"), QStringLiteral("PER_CALC")};

// Every operation of a year must stay inside its dates: documents, receipts, expenses, transfers,
// manual entries and the accounting lines written from them.
const QString SqlHorsDates = QStringLiteral(
    "SELECT FIRST 1 1 FROM RDB$DATABASE WHERE "
    "EXISTS (SELECT 1 FROM FACTDEV WHERE ID_EXERCICE = :ID_EXERCICE AND (CAST(DF_DATE AS DATE) < :Ope_Dat OR CAST(DF_DATE AS DATE) > :Ope_Dat2)) "
    "OR EXISTS (SELECT 1 FROM RECETTE WHERE ID_EXERCICE = :ID_EXERCICE AND (CAST(RC_DATE AS DATE) < :Ope_Dat OR CAST(RC_DATE AS DATE) > :Ope_Dat2)) "
    "OR EXISTS (SELECT 1 FROM ACHAT WHERE ID_EXERCICE = :ID_EXERCICE AND (CAST(AC_DATE AS DATE) < :Ope_Dat OR CAST(AC_DATE AS DATE) > :Ope_Dat2)) "
    "OR EXISTS (SELECT 1 FROM VIREMENT WHERE ID_EXERCICE = :ID_EXERCICE AND (CAST(DATE_VIR AS DATE) < :Ope_Dat OR CAST(DATE_VIR AS DATE) > "
    ":Ope_Dat2)) "
    "OR EXISTS (SELECT 1 FROM ECRITURE_JOURNAL WHERE ID_EXERCICE = :ID_EXERCICE "
    "AND (CAST(DATE_PIECE AS DATE) < :Ope_Dat OR CAST(DATE_PIECE AS DATE) > :Ope_Dat2)) "
    "OR EXISTS (SELECT 1 FROM TRANSFERT_COMPTA WHERE ID_EXERCICE = :ID_EXERCICE "
    "AND (CAST(DATE_PIECE AS DATE) < :Ope_Dat OR CAST(DATE_PIECE AS DATE) > :Ope_Dat2))");

bool DateVide(const TField& Champ)
{
    // Day zero of the TDateTime calendar, 30/12/1899, counts as empty as well, since a date of
    // value 0 reads back as that day.
    return Champ.IsNull() || !Champ.AsDateTime().isValid() || Champ.AsDateTime().date() == QDate(1899, 12, 30);
}

} // namespace

TMdExercice::TMdExercice(QObject* owner)
    : TDonneesReference(QStringLiteral("QrExercice"), QStringLiteral("Select * From Exercices ORDER BY DT_FIN_EX DESC"), QStringLiteral("EXERCICES"),
        {QStringLiteral("ID")}, QStringList(std::begin(Colonnes), std::end(Colonnes)), owner)
{
    DeclarerLecture(QrRechEx, QStringLiteral("QrRechEx"), QStringLiteral("SELECT COUNT(1) AS COMPTEUR FROM EXERCICES WHERE EX_CLOTURE = 'F'"));
    DeclarerLecture(QrTestExercice, QStringLiteral("QrTestExercice"), QStringLiteral("SELECT MAX(DT_FIN_EX) AS DT_FIN_EX FROM EXERCICES"));
    // The year being posted is left out by its ID, otherwise an edited year would be found to
    // overlap its own stored dates.
    DeclarerLecture(QrVerifDate, QStringLiteral("QrVerifDate"), QStringLiteral("SELECT DT_DEB_EX, DT_FIN_EX FROM EXERCICES WHERE ID <> :ID"));
    DeclarerLecture(QrVerifDate2, QStringLiteral("QrVerifDate2"), SqlHorsDates);
    DeclarerLecture(
        QrRecette, QStringLiteral("QrRecette"), QStringLiteral("SELECT COUNT(1) AS \"COUNT\" FROM RECETTE WHERE ID_EXERCICE = :exercice"));
    DeclarerModifiable(QrExeDefault, UpdExeDefault, QStringLiteral("QrExeDefault"),
        QStringLiteral("SELECT ID, EX_DEFAULT FROM EXERCICES WHERE ID <> :ID AND EX_DEFAULT = 'T'"), QStringLiteral("EXERCICES"),
        {QStringLiteral("ID")}, {QStringLiteral("ID"), QStringLiteral("EX_DEFAULT")});
    DeclarerProcedure(SpNumExercice, QStringLiteral("SpNumExercice"), QStringLiteral("NUM_EXERCICE"));
    DeclarerChamps(QrExercice,
        {{"ID", ftInteger, 0, "Période N°"}, {"DT_DEB_EX", ftDateTime, 0, "Date début"}, {"DT_FIN_EX", ftDateTime, 0, "Date de fin"},
            {"EX_CLOTURE", ftString, 1, "", true}, {"EX_DEFAULT", ftString, 1, "", true}, {"PER_CALC", ftString, 1}});
    for (const char* date : {"DT_DEB_EX", "DT_FIN_EX"})
        FormaterDate(QrExercice.FieldByName(QString::fromLatin1(date)));

    // The handlers hold this module's address, and the last two belong together: the second
    // finishes what the first has left in the cache.
    QrExercice.OnNewRecord = [this](TDataSet& ds) { QrExerciceNewRecord(ds); };
    QrExercice.BeforePost = [this](TDataSet& ds) { QrExerciceBeforePost(ds); };
    QrExercice.AfterPost = [this](TDataSet& ds) { QrExerciceAfterPost(ds); };
}

TMdExercice::~TMdExercice()
{
    // Only the module that is registered clears the pointer, so destroying another instance leaves
    // the registered one reachable.
    if (MdExercice == this)
        MdExercice = nullptr;
}

int TMdExercice::ExercicesOuverts()
{
    QrRechEx.Close();
    QrRechEx.Open();
    return QrRechEx.FieldByName(QStringLiteral("COMPTEUR")).AsInteger();
}

void TMdExercice::QrExerciceNewRecord(TDataSet& ds)
{
    // The procedure hands out the number through its output parameter X, so the record has its ID
    // before the checks use it to exclude the year from their queries.
    ExecuterProcedure(SpNumExercice, {});
    ds.FieldByName(QStringLiteral("ID")).SetAsInteger(SpNumExercice.ParamByName(QStringLiteral("X")).AsInteger());
    QrTestExercice.Close();
    QrTestExercice.Open();
    const TField& derniere = QrTestExercice.FieldByName(QStringLiteral("DT_FIN_EX"));
    // MAX on an empty table still gives one row, holding null. The first year therefore gets no
    // proposed dates, and they must be entered before the post is accepted.
    if (!derniere.IsNull()) {
        // The proposal runs from the day after the latest end to 31 December of that same year. A
        // latest end of 31/12/2023 gives 01/01/2024 to 31/12/2024, while 30/06/2023 gives the
        // short year 01/07/2023 to 31/12/2023.
        const QDate debut = derniere.AsDateTime().date().addDays(1);
        ds.FieldByName(QStringLiteral("DT_DEB_EX")).SetAsDateTime(debut.startOfDay());
        ds.FieldByName(QStringLiteral("DT_FIN_EX")).SetAsDateTime(QDate(debut.year(), 12, 31).startOfDay());
    }
    ds.FieldByName(QStringLiteral("EX_CLOTURE")).SetAsString(QStringLiteral("F"));
    ds.FieldByName(QStringLiteral("EX_DEFAULT")).SetAsString(QStringLiteral("F"));
}

// The query returns one row as soon as one table holds an operation outside the dates, and none
// otherwise, so testing for emptiness is enough. Both limits are inclusive and times are cut off
// by the casts: with an end of 31/12/2024, a document of 31/12/2024 at 18:00 is inside and one of
// 01/01/2025 is outside.
bool TMdExercice::OperationsHorsDates(TDataSet& ds)
{
    QrVerifDate2.Close();
    // The operations in the database still carry the stored ID, hence the old value and not the
    // one in the edit buffer.
    QrVerifDate2.ParamByName(QStringLiteral("ID_EXERCICE")).SetValue(ds.FieldByName(QStringLiteral("ID")).OldValue());
    QrVerifDate2.ParamByName(QStringLiteral("Ope_Dat")).SetValue(ds.FieldByName(QStringLiteral("DT_DEB_EX")).AsDateTime().date());
    QrVerifDate2.ParamByName(QStringLiteral("Ope_Dat2")).SetValue(ds.FieldByName(QStringLiteral("DT_FIN_EX")).AsDateTime().date());
    QrVerifDate2.Open();
    return !QrVerifDate2.IsEmpty();
}

// The checks go from the cheapest to those that query the database, and the later ones read the
// dates as present and in order. Clearing the other year's default flag comes last, so a refused
// year does not touch it. The second argument of Refuser names the input concerned.
void TMdExercice::QrExerciceBeforePost(TDataSet& ds)
{
    const QString debut = QStringLiteral("EdDateDeb");
    const QString periode = QStringLiteral("RGPer_Calc");
    const TField& deb = ds.FieldByName(QStringLiteral("DT_DEB_EX"));
    const TField& fin = ds.FieldByName(QStringLiteral("DT_FIN_EX"));
    if (DateVide(deb))
        Refuser(QStringLiteral("La <B>date de début d'exercice</B> est obligatoire"), debut);
    if (DateVide(fin))
        Refuser(QStringLiteral("La <B>date de fin d'exercice</B> est obligatoire"), debut);
    const QDate du = deb.AsDateTime().date();
    const QDate au = fin.AsDateTime().date();
    if (au < du)
        Refuser(QStringLiteral("La date de début de l'exercice ne peut pas être postérieure à la date de fin"), debut);
    if (au == du)
        Refuser(QStringLiteral("La date de début de l'exercice ne peut pas être égale à la date de fin"), debut);

    QrVerifDate.Close();
    QrVerifDate.ParamByName(QStringLiteral("ID")).SetValue(ds.FieldByName(QStringLiteral("ID")).Value());
    QrVerifDate.Open();
    for (QrVerifDate.First(); !QrVerifDate.Eof(); QrVerifDate.Next())
        if (ChevauchementPeriodes(QrVerifDate.FieldByName(QStringLiteral("DT_DEB_EX")).AsDateTime().date(),
                QrVerifDate.FieldByName(QStringLiteral("DT_FIN_EX")).AsDateTime().date(), du, au))
            Refuser(QStringLiteral("Le chevauchement de dates est interdit, veuillez vérifier votre saisie."), debut);

    // Only an edited year can already have operations tied to it; for an insert there is no old ID
    // to search with.
    if (ds.State() == dsEdit && OperationsHorsDates(ds))
        Refuser(
            QStringLiteral("Des dates de factures inférieures ou supérieures à la date de début ou à la date de fin de l'exercice ont été trouvées"),
            debut);

    const TField& calcul = ds.FieldByName(QStringLiteral("PER_CALC"));
    if (calcul.AsString() != QStringLiteral("M") && calcul.AsString() != QStringLiteral("T"))
        Refuser(QStringLiteral("Le choix de la période de calcul des cotisations est obligatoire"), periode);
    // A new year has no stored period, so its choice always counts as a change. For an edited
    // year, saving "M" over "M" skips the receipts query and leaves the other fields editable,
    // whereas going from "M" to "T" is refused once a single receipt exists for the year.
    const QString stockee = ds.State() == dsInsert ? QString() : calcul.OldValue().toString().trimmed();
    if (calcul.AsString() != stockee) {
        QrRecette.Close();
        QrRecette.ParamByName(QStringLiteral("exercice")).SetValue(ds.FieldByName(QStringLiteral("ID")).Value());
        QrRecette.Open();
        if (QrRecette.FieldByName(QStringLiteral("COUNT")).AsInteger() > 0)
            Refuser(QStringLiteral("La modification de la période de calcul des cotisations est impossible si des réglèments ont été perçus sur "
                                   "l'exercice en cours"),
                periode);
    }

    // Reset at each post, because an earlier one may have stopped before its write was completed
    // and left the flag set.
    defautDeplace_ = false;
    if (ds.FieldByName(QStringLiteral("EX_DEFAULT")).AsString() == QStringLiteral("T")) {
        QrExeDefault.Close();
        QrExeDefault.ParamByName(QStringLiteral("ID")).SetValue(ds.FieldByName(QStringLiteral("ID")).Value());
        QrExeDefault.Open();
        if (!QrExeDefault.IsEmpty()) {
            QrExeDefault.First();
            // This post stays in the cache of QrExeDefault. The write to the table happens in
            // QrExerciceAfterPost, together with the year that takes the flag over.
            QrExeDefault.Edit();
            QrExeDefault.FieldByName(QStringLiteral("EX_DEFAULT")).SetAsString(QStringLiteral("F"));
            QrExeDefault.Post();
            defautDeplace_ = true;
        }
    }
}

void TMdExercice::QrExerciceAfterPost(TDataSet& ds)
{
    std::vector<TDataSet*> caches;
    // The cleared flag goes first in the list, ahead of the year that becomes the default.
    // QrExeDefault is added only when this post has changed it.
    if (defautDeplace_)
        caches.push_back(&QrExeDefault);
    caches.push_back(&QrExercice);
    // A failed write aborts here, so the company's default year below changes only once the
    // database has accepted the records.
    if (!ValiderMisesAJour(MdBaseFactDev->VaDovuzADO, caches))
        Abort();
    defautDeplace_ = false;
    if (ds.FieldByName(QStringLiteral("EX_DEFAULT")).AsString() == QStringLiteral("T") && Entreprise)
        Entreprise->SetExerciceDefaut(ds.FieldByName(QStringLiteral("ID")).AsString());
}
