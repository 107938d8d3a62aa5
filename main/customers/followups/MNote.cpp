/*
 * Holds the datasets behind the customers' notes: the searchable list, an existence test, the
 * address and contacts, and the print table. The list's SQL is rebuilt from a template at each
 * search, while posting a note runs a check before the write and a commit step after it.
 * RemplirNouvelleNote gives starting values to a record that its caller has already appended.
 */
#include "MNote.h"

#include "ClientOutils.h"
#include "DeclarationModule.h"
#include "Horloge.h"
#include "MBaseFactDev.h"
#include "MClient.h"
#include "OutilsDonnees.h"

namespace {

// The columns of CLI_NOTES itself. The customer's name and civility, which the query also reads,
// are left out because they do not belong to that table.
const QStringList Colonnes = {QStringLiteral("CLI_CODE"), QStringLiteral("STATUS"), QStringLiteral("PRIORITE"), QStringLiteral("CLI_COMMENTAIRE"),
    QStringLiteral("CLI_NOTE_RAPPEL"), QStringLiteral("CLI_NOTE_DATE_ECHEANCE"), QStringLiteral("CLI_NOTE_DATE_CREAT"),
    QStringLiteral("CLI_NOTE_DATE_MOD")};

} // namespace

TMdNote::TMdNote(const QString& Requete, QObject* owner)
    : QObject(owner)
    , requete_(Requete)
{
    setObjectName(QStringLiteral("MdNote"));
    // The marker is replaced by nothing, which gives the unfiltered query. The replacement works
    // on a copy, so requete_ keeps its "%s" for later searches.
    DeclarerModifiable(TblSuiviNote, UpdSuiviNote, QStringLiteral("TblSuiviNote"), QString(requete_).replace(QStringLiteral("%s"), QString()),
        QStringLiteral("CLI_NOTES"), {QStringLiteral("CLI_CODE")}, Colonnes);
    // Years of notes: the grid reads the rows it shows.
    TblSuiviNote.PacketRecords = 100;
    DsSuiviNote.SetDataSet(&TblSuiviNote);
    // VueSaisie is read through this when a record is posted, so an entry form assigned after
    // construction is the one the check uses.
    TblSuiviNote.BeforePost = [this](TDataSet& DataSet) { ControlerNoteClient(DataSet, VueSaisie); };
    TblSuiviNote.AfterPost = [](TDataSet& DataSet) { ValiderOuEchouer(MdBaseFactDev->VaDovuzADO, {&DataSet}); };
    // Deletions share the handler of the posts, so they are committed in the same way.
    TblSuiviNote.AfterDelete = TblSuiviNote.AfterPost;
    DeclarerLecture(QrRechNote, QStringLiteral("QrRechNote"), QStringLiteral("SELECT CLI_CODE FROM CLI_NOTES WHERE CLI_CODE = :CLI_CODE"));
    DeclarerLecture(TblCliAdr, QStringLiteral("TblCliAdr"), QStringLiteral("SELECT FIRST 1 * FROM CLI_ADR WHERE CLI_CODE = :CLI_CODE"));
    DeclarerContactsNote(QrContactClient);
    DeclarerImpressionNote(CdsImpNotes);
    MdNote = this;
}

TMdNote::~TMdNote()
{
    if (MdNote == this)
        MdNote = nullptr;
}

void TMdNote::Rechercher(const QString& Code, const QString& Raisoc)
{
    // The conditions are fixed fragments; the typed texts go as parameters.
    QString conditions;
    // A code "12" with an empty name adds only " AND N.CLI_CODE CONTAINING :CODE". As the
    // fragments begin with AND, the "%s" of the template must follow an existing condition.
    if (!Code.trimmed().isEmpty())
        conditions += QStringLiteral(" AND N.CLI_CODE CONTAINING :CODE");
    if (!Raisoc.trimmed().isEmpty())
        conditions += QStringLiteral(" AND C.CLI_RAISOC CONTAINING :RAISOC");
    TblSuiviNote.Close();
    TblSuiviNote.SetSQL(QString(requete_).replace(QStringLiteral("%s"), conditions));
    // The tests match those that added the fragments: a parameter exists only if its fragment is
    // in the SQL, so both pairs must change together.
    if (!Code.trimmed().isEmpty())
        TblSuiviNote.ParamByName(QStringLiteral("CODE")).SetAsString(Code);
    if (!Raisoc.trimmed().isEmpty())
        TblSuiviNote.ParamByName(QStringLiteral("RAISOC")).SetAsString(Raisoc);
    TblSuiviNote.Open();
    TblSuiviNote.First();
}

bool TMdNote::NoteExiste(const QString& Code)
{
    // Queried again at each call, so the answer takes in notes added or deleted since the last
    // one.
    donnees::Rouvrir(QrRechNote, {{"CLI_CODE", Code}});
    return !QrRechNote.IsEmpty();
}

void RemplirNouvelleNote(TDataSet& Note, const QString& Code)
{
    // Note must already be in insert state. The values are only set, not posted, so the caller can
    // still cancel the record.
    Note.FieldByName(QStringLiteral("CLI_CODE")).SetAsString(Code);
    Note.FieldByName(QStringLiteral("STATUS")).SetAsInteger(0);
    Note.FieldByName(QStringLiteral("PRIORITE")).SetAsInteger(0);
    Note.FieldByName(QStringLiteral("CLI_COMMENTAIRE")).SetAsString(QString());
    // The reminder is stored as the text "F" or "T"; the card's note page compares it with "T".
    Note.FieldByName(QStringLiteral("CLI_NOTE_RAPPEL")).SetAsString(QStringLiteral("F"));
    // Cleared to null, which the note page shows as an empty due date.
    Note.FieldByName(QStringLiteral("CLI_NOTE_DATE_ECHEANCE")).Clear();
    Note.FieldByName(QStringLiteral("CLI_NOTE_DATE_CREAT")).SetAsDateTime(MaintenantALaSeconde());
}
