/*
 * Sets up the journals data set with its labelled types and the two account lists a journal picks
 * from. The constructor declares the queries and registers the module as MdJournal, but leaves
 * both account lists closed until OuvrirComptes is called. A deletion first goes through a
 * database procedure, which can refuse it.
 */
#include "MJournal.h"

#include "DeclarationModule.h"

TMdJournal::TMdJournal(QObject* owner)
    : TDonneesReference(QStringLiteral("TblJournal"), QStringLiteral("SELECT * FROM JOURNAUX ORDER BY JOURNAL DESC"), QStringLiteral("JOURNAUX"),
        {QStringLiteral("JOURNAL")},
        {QStringLiteral("JOURNAL"), QStringLiteral("TYPE_JOURNAL"), QStringLiteral("LIBELLE_JOURNAL"), QStringLiteral("COMPTE_TRESO"),
            QStringLiteral("COMPTE_ATTENTE")},
        owner)
{
    setObjectName(QStringLiteral("MdJournal"));
    DeclarerChamps(TblJournal,
        {{"JOURNAL", ftString, 5, "Journal"}, {"TYPE_JOURNAL", ftSmallint, 0, "Type"}, {"LIBELLE_JOURNAL", ftString, 50, "Libellé"},
            {"COMPTE_TRESO", ftString, 10, "Compte de trésorerie"}, {"COMPTE_ATTENTE", ftString, 10, "N° de contrepartie"}});
    // A field left empty is stored empty, as the shared query component does.
    TblJournal.OnNewRecord = [](TDataSet& DataSet) {
        DataSet.FieldByName(QStringLiteral("JOURNAL")).SetAsString(QString());
        DataSet.FieldByName(QStringLiteral("LIBELLE_JOURNAL")).SetAsString(QString());
        // Type 0 is the first entry of TypesJournal, "Dépenses".
        DataSet.FieldByName(QStringLiteral("TYPE_JOURNAL")).SetAsInteger(0);
    };
    std::vector<std::pair<QString, QString>> types;
    // The code is the size of the list before the insertion, so it equals the label's position:
    // "0" for "Dépenses", "1" for "Ventes", up to "7" for "Spécial".
    for (const QString& libelle : TypesJournal())
        types.emplace_back(QString::number(types.size()), libelle);
    LibellerCodes(TblJournal.FieldByName(QStringLiteral("TYPE_JOURNAL")), types);
    TblJournal.BeforeDelete = [this](TDataSet& DataSet) { TblJournalBeforeDelete(DataSet); };

    DeclarerLecture(QrCompteTreso, QStringLiteral("QrCompteTreso"),
        QStringLiteral("SELECT CODE_COMPTA, LIB_CODE_COMPTA FROM PLAN_COMPTABLE WHERE CLASSE = 5 AND SOUS_CLASSE IN ('51', '53') "
                       "AND CODE_COMPTA IN ('5120000', '5140000', '5170000', '5300000') ORDER BY CODE_COMPTA, LIB_CODE_COMPTA"));
    DsCompteTreso.SetDataSet(&QrCompteTreso);
    DeclarerLecture(QrCompteAttente, QStringLiteral("QrCompteAttente"),
        QStringLiteral("SELECT CODE_COMPTA, LIB_CODE_COMPTA FROM PLAN_COMPTABLE ORDER BY CLASSE, SOUS_CLASSE, CODE_COMPTA"));
    DsCompteAttente.SetDataSet(&QrCompteAttente);
    DeclarerProcedure(SpSuppJournal, QStringLiteral("SpSuppJournal"), QStringLiteral("SUPP_JOURNAL"));
    MdJournal = this;
}

TMdJournal::~TMdJournal()
{
    if (MdJournal == this)
        MdJournal = nullptr;
}

// The position of a label is the value stored in TYPE_JOURNAL. Inserting or reordering entries
// would relabel the journals already stored, so a new type belongs at the end.
const QStringList& TMdJournal::TypesJournal()
{
    static const QStringList types
        = {QStringLiteral("Dépenses"), QStringLiteral("Ventes"), QStringLiteral("Banque"), QStringLiteral("Report à nouveaux"),
            QStringLiteral("Rémunération"), QStringLiteral("Trésorerie"), QStringLiteral("Autres"), QStringLiteral("Spécial")};
    return types;
}

void TMdJournal::OuvrirComptes()
{
    for (TSQuery* requete : {&QrCompteTreso, &QrCompteAttente}) {
        // Closing first makes the query run again, so accounts changed since the last opening show
        // up.
        requete->Close();
        requete->Open();
    }
}

void TMdJournal::TblJournalBeforeDelete(TDataSet& DataSet)
{
    // The procedure answers with SUPP_POSSIBLE and the reason in MOTIF. Only an answer of "F"
    // refuses the deletion, and the user then sees the database's own text.
    ExecuterProcedure(SpSuppJournal, {{"JOURNAL", DataSet.FieldByName(QStringLiteral("JOURNAL")).AsString()}});
    if (SpSuppJournal.ParamByName(QStringLiteral("SUPP_POSSIBLE")).AsString() == QStringLiteral("F"))
        Refuser(SpSuppJournal.ParamByName(QStringLiteral("MOTIF")).AsString());
}
