/*
 * Files one DOCUMENTS row for the record that owns it. Nouveau opens an empty dataset and appends
 * a row carrying the owner's keys, Fichier adds the folder and name of the chosen file, a check
 * method refuses blank fields, and Enregistrer posts the row and sends it to the database. All of
 * them work on the current row of QrDocuments, so Nouveau has to come first. DeclarerDocuments is
 * shared with the list module, which needs the same write statements over a wider SELECT.
 */
#include "MDocuments.h"

#include "Abort.h"
#include "DeclarationModule.h"
#include "MBaseFactDev.h"
#include "UStdCom1.h"

#include <QDir>
#include <QFileInfo>

void DeclarerDocuments(TSQuery& Requete, const QString& Nom, const QString& Sql)
{
    // ID is left out of what is written: the trigger draws it on insert.
    DeclarerModifiable(Requete, Nom, Sql, QStringLiteral("DOCUMENTS"), {QStringLiteral("ID")},
        {QStringLiteral("CHEMIN"), QStringLiteral("FICHIER"), QStringLiteral("LIBELLE"), QStringLiteral("TYPE_DOC"), QStringLiteral("DF_TYPE"),
            QStringLiteral("CLI_CODE"), QStringLiteral("CLI_RAISOC"), QStringLiteral("DF_NUM"), QStringLiteral("FOU_CODE"),
            QStringLiteral("FOU_RAISOC"), QStringLiteral("ID_EXERCICE"), QStringLiteral("ID_ACHAT"), QStringLiteral("ID_RECETTE"),
            QStringLiteral("REF_ACHAT_REC")});
    // FOU_CODE and FICHIER stay null until given.
    Requete.ControlNull = false;
}

TMdDocuments::TMdDocuments(QObject* owner)
    : QObject(owner)
{
    setObjectName(QStringLiteral("MdDocuments"));
    // A new row needs none of the rows already filed.
    DeclarerDocuments(QrDocuments, QStringLiteral("QrDocuments"), QStringLiteral("SELECT * FROM DOCUMENTS WHERE ID IS NULL"));
    // Fires during Append, before Nouveau writes the owner's values, which then replace these
    // defaults.
    QrDocuments.OnNewRecord = [](TDataSet& D) {
        for (const char* texte : {"CHEMIN", "CLI_CODE", "DF_NUM", "LIBELLE", "TYPE_DOC", "CLI_RAISOC", "FOU_RAISOC", "REF_ACHAT_REC"})
            D.FieldByName(QString::fromLatin1(texte)).SetAsString(QString());
        D.FieldByName(QStringLiteral("DF_TYPE")).SetAsInteger(-1);
        for (const char* nombre : {"ID_ACHAT", "ID_RECETTE", "ID_EXERCICE"})
            D.FieldByName(QString::fromLatin1(nombre)).SetAsInteger(0);
    };
    DeclarerLecture(
        QrTypePDF, QStringLiteral("QrTypePDF"), QStringLiteral("SELECT DIF_LIB FROM PARAMS WHERE ZON_CODE = 'TYPE_DOC' ORDER BY DIF_LIB"));
    MdDocuments = this;
}

TMdDocuments::~TMdDocuments()
{
    // A later instance may have taken the pointer; it is cleared only by the one it still names.
    if (MdDocuments == this)
        MdDocuments = nullptr;
}

void TMdDocuments::Nouveau(const TProprietaireDocument& P)
{
    // Closing first makes Open run the SELECT again, so a type added since the last call is
    // offered.
    QrTypePDF.Close();
    QrTypePDF.Open();
    QrDocuments.Close();
    QrDocuments.Open();
    QrDocuments.Append();
    const auto texte = [this](const char* Champ, const QString& Valeur) { QrDocuments.FieldByName(QString::fromLatin1(Champ)).SetAsString(Valeur); };
    texte("CLI_CODE", P.CliCode);
    texte("CLI_RAISOC", P.CliRaisoc);
    texte("DF_NUM", P.DfNum);
    texte("FOU_RAISOC", P.FouRaisoc);
    texte("REF_ACHAT_REC", P.RefAchatRec);
    // An empty supplier code is not written, so the field stays null instead of holding an empty
    // string.
    if (!P.FouCode.isEmpty())
        texte("FOU_CODE", P.FouCode);
    QrDocuments.FieldByName(QStringLiteral("DF_TYPE")).SetAsInteger(P.DfType);
    QrDocuments.FieldByName(QStringLiteral("ID_EXERCICE")).SetAsInteger(P.IdExercice);
    QrDocuments.FieldByName(QStringLiteral("ID_ACHAT")).SetAsInteger(P.IdAchat);
    QrDocuments.FieldByName(QStringLiteral("ID_RECETTE")).SetAsInteger(P.IdRecette);
}

void TMdDocuments::Fichier(const QString& Chemin)
{
    const QFileInfo fichier(Chemin);
    // A posted row is back in browse state and must be reopened for editing before its fields can
    // be written; a freshly appended one already accepts them.
    if (QrDocuments.State() == dsBrowse)
        QrDocuments.Edit();
    // The separator is stored with the folder because the list module joins CHEMIN and FICHIER
    // without adding one: /docs/achats/bon.pdf becomes "/docs/achats/" and "bon.pdf".
    QrDocuments.FieldByName(QStringLiteral("CHEMIN")).SetAsString(QDir::toNativeSeparators(fichier.absolutePath()) + QDir::separator());
    QrDocuments.FieldByName(QStringLiteral("FICHIER")).SetAsString(fichier.fileName());
}

void TMdDocuments::Obligatoire(const char* Champ, const QString& Controle)
{
    if (!ZoneNonRenseignee(QrDocuments.FieldByName(QString::fromLatin1(Champ))))
        return;
    if (Vue)
        Vue->Montrer(Controle);
    // Control does not come back from here, so the first blank field ends the whole series of
    // checks.
    Abort();
}

void TMdDocuments::ControlerRattachement()
{
    Obligatoire("TYPE_DOC", QStringLiteral("CbxTypeDoc"));
    Obligatoire("LIBELLE", QStringLiteral("EdLibelle"));
    Obligatoire("CHEMIN", QStringLiteral("BtnSelFichier"));
}

void TMdDocuments::Enregistrer()
{
    // Post is valid only while a row is being inserted or edited; a row already posted goes
    // straight to the transaction.
    if (QrDocuments.State() == dsInsert || QrDocuments.State() == dsEdit)
        QrDocuments.Post();
    if (!ValiderMisesAJour(MdBaseFactDev->VaDovuzADO, {&QrDocuments}))
        Abort();
}
