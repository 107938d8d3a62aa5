/*
 * Sets up the editable task list over NOTES and keeps STATUS, TERMINEE and DATE_FIN in step. The
 * link works both ways: a change of STATUS goes through StatutChange, a click on the finished box
 * through Terminer, and suspendu_ stops the second from setting off the first. Controler runs
 * before each post and has the last word, refusing a row whose dates or finished state disagree.
 */
#include "MTodoList.h"

#include "DeclarationModule.h"
#include "Horloge.h"
#include "MBaseFactDev.h"
#include "UPaiCom1.h"

namespace {

// The columns written back to NOTES. LIB_PRIORITE and LIB_STATUT are absent because they come from
// the joined tables and are only for display.
const QStringList ColonnesNotes = {QStringLiteral("ID"), QStringLiteral("SUJET"), QStringLiteral("DATE_CREATION"), QStringLiteral("DATE_ECHEANCE"),
    QStringLiteral("DATE_FIN"), QStringLiteral("LIB_NOTE"), QStringLiteral("TERMINEE"), QStringLiteral("STATUS"), QStringLiteral("PRIORITE")};

} // namespace

TMdTodoList::TMdTodoList(QObject* owner)
    : TDonneesReference(QStringLiteral("QrNotes"),
        QStringLiteral("SELECT N.*, P.PRIORITE AS LIB_PRIORITE, S.STATUT AS LIB_STATUT FROM NOTES N LEFT JOIN PRIORITE P ON P.ID = N.PRIORITE "
                       "LEFT JOIN STATUT S ON S.ID = N.STATUS ORDER BY N.DATE_CREATION"),
        QStringLiteral("NOTES"), {QStringLiteral("ID")}, ColonnesNotes, owner)
{
    setObjectName(QStringLiteral("MdTodoList"));
    // An open task has no end date, not a neutral one.
    QrNotes.ControlNull = false;
    DeclarerChamps(QrNotes,
        {{"ID", ftString, 40}, {"SUJET", ftString, 50}, {"DATE_CREATION", ftDateTime}, {"DATE_ECHEANCE", ftDateTime}, {"DATE_FIN", ftDateTime},
            {"LIB_NOTE", ftString, 255}, {"TERMINEE", ftString, 1, "", true}, {"STATUS", ftInteger}, {"PRIORITE", ftInteger},
            {"LIB_PRIORITE", ftString, 20}, {"LIB_STATUT", ftString, 20}});
    QrNotes.OnNewRecord = [](TDataSet& D) {
        // The key is drawn when the row is begun, not by the database on insert, so the task has
        // its ID before it is posted.
        D.FieldByName(QStringLiteral("ID")).SetAsString(StrFillEntier(MdBaseFactDev->NumTache(), 7));
        D.FieldByName(QStringLiteral("DATE_CREATION")).SetAsDateTime(MaintenantALaSeconde());
        D.FieldByName(QStringLiteral("SUJET")).SetAsString(QString());
        D.FieldByName(QStringLiteral("LIB_NOTE")).SetAsString(QString());
        D.FieldByName(QStringLiteral("TERMINEE")).SetAsString(QStringLiteral("F"));
        D.FieldByName(QStringLiteral("STATUS")).SetAsInteger(0);
        D.FieldByName(QStringLiteral("PRIORITE")).SetAsInteger(2);
    };
    QrNotes.BeforePost = [this](TDataSet& D) { Controler(D); };
    // Hung on the field itself, so it answers a change of status wherever that change comes from.
    QrNotes.FieldByName(QStringLiteral("STATUS")).OnChange = [this](TField& Statut) { StatutChange(Statut); };
    DeclarerLecture(QrStatut, QStringLiteral("QrStatut"), QStringLiteral("SELECT ID, STATUT FROM STATUT ORDER BY ID"));
    DeclarerLecture(QrPriorite, QStringLiteral("QrPriorite"), QStringLiteral("SELECT ID, PRIORITE FROM PRIORITE ORDER BY ID"));
    MdTodoList = this;
}

TMdTodoList::~TMdTodoList()
{
    if (MdTodoList == this)
        MdTodoList = nullptr;
}

void TMdTodoList::StatutChange(TField& Statut)
{
    // Terminer is writing the status and sets the other two fields itself.
    if (suspendu_)
        return;
    const bool fini = Statut.AsInteger() == 3;
    QrNotes.FieldByName(QStringLiteral("TERMINEE")).SetAsString(fini ? QStringLiteral("T") : QStringLiteral("F"));
    // Status 3 leaves the end date for the user to enter, and Controler demands it at the post.
    // Going from 3 to 1 sets TERMINEE to "F" and erases the date.
    if (!fini)
        QrNotes.FieldByName(QStringLiteral("DATE_FIN")).Clear();
}

void TMdTodoList::Terminer(bool Terminee)
{
    // While this is up, writing STATUS below does not send StatutChange over the fields this
    // method sets.
    suspendu_ = true;
    TField& statut = QrNotes.FieldByName(QStringLiteral("STATUS"));
    QrNotes.FieldByName(QStringLiteral("TERMINEE")).SetAsString(Terminee ? QStringLiteral("T") : QStringLiteral("F"));
    if (Terminee) {
        statut.SetAsInteger(3);
    } else {
        // Only status 3 contradicts an open task. Clearing the box turns 3 into 2, but a status of
        // 1 stays 1.
        if (statut.AsInteger() == 3)
            statut.SetAsInteger(2);
        QrNotes.FieldByName(QStringLiteral("DATE_FIN")).Clear();
    }
    suspendu_ = false;
}

void TMdTodoList::Controler(TDataSet& D)
{
    const TField& creation = D.FieldByName(QStringLiteral("DATE_CREATION"));
    const TField& echeance = D.FieldByName(QStringLiteral("DATE_ECHEANCE"));
    const TField& fin = D.FieldByName(QStringLiteral("DATE_FIN"));
    // Tested before the comparison below, which needs a real due date.
    if (echeance.IsNull())
        Refuser(QStringLiteral("<B>La date d'échéance</B> est obligatoire"), QStringLiteral("EdDateEcheance"));
    // The time of day counts, and equal values pass: a task created at 14:30 may fall due at
    // 14:30, but not at 00:00 of the same day.
    if (creation.AsDateTime() > echeance.AsDateTime())
        Refuser(QStringLiteral("La date d'échéance doit être postérieure à la date de création"), QStringLiteral("EdDateEcheance"));
    Obligatoire("SUJET", QStringLiteral("EdSujet"));
    Obligatoire("LIB_NOTE", QStringLiteral("EdLibNote"));
    // The remaining checks concern finished tasks only; an open one may be posted at this point.
    if (D.FieldByName(QStringLiteral("TERMINEE")).AsString() != QStringLiteral("T"))
        return;
    // The two fields normally agree through StatutChange and Terminer; this stops a row where they
    // have come apart.
    if (D.FieldByName(QStringLiteral("STATUS")).AsInteger() != 3)
        Refuser(QStringLiteral("Le status doit être égal à \"Terminé\" lorsque vous cochez la case \"Terminé\", veuillez vérifier votre saisie"),
            QStringLiteral("CbxStatut"));
    if (fin.IsNull())
        Refuser(QStringLiteral("La date de fin est obligatoire lorsque la tâche est marquée comme \"Terminée\""), QStringLiteral("EdDateFin"));
    if (creation.AsDateTime() > fin.AsDateTime())
        Refuser(QStringLiteral("La date de fin doit être postérieure à la date de création"), QStringLiteral("EdDateFin"));
}
