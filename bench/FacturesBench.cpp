/*
 * Prepares a database and the program's globals for a timed run, then loads one stored document
 * into the sales data module. Ouvrir has to succeed first, since OuvrirDocument works through the
 * module it creates and reads the year bounds it sets. Loading goes from the header query to the
 * options and lines queries, then row by row into the client dataset.
 */
#include "FacturesBench.h"

#include "EvenementsCoupes.h"
#include "Globales.h"

bool TFacturesBench::Ouvrir()
{
    if (!base.Ouvrir())
        return false;
    // This row and the globals below describe the same year, and OuvrirDocument passes the same
    // identifier 1, so they change together.
    Base().ExecSQL(
        QStringLiteral("INSERT INTO EXERCICES (ID, DT_DEB_EX, DT_FIN_EX, EX_CLOTURE, EX_DEFAULT) VALUES (1, '2026-01-01', '2026-12-31', 'F', 'T')"));
    IdExerciceCourant = 1;
    DebutExerciceCourant = QDate(2026, 1, 1);
    FinExerciceCourant = QDate(2026, 12, 31);
    TypeDFCourant = QStringLiteral("FA");
    parametres.Lire();
    md = std::make_unique<TMdFactures>();
    MdFactures = md.get();
    return true;
}

void TFacturesBench::OuvrirDocument(const QString& Numero, const QString& Type)
{
    TSQuery& f = md->TblFactures;
    f.Close();
    f.ParamByName(QStringLiteral("DF_TYPE")).SetAsString(Type);
    f.ParamByName(QStringLiteral("ID_EXERCICE")).SetAsInteger(1);
    f.ParamByName(QStringLiteral("DF_TYPE_2")).SetAsString(Type);
    f.ParamByName(QStringLiteral("DATE_DEB")).SetAsDateTime(QDateTime(DebutExerciceCourant, QTime()));
    f.ParamByName(QStringLiteral("DATE_FIN")).SetAsDateTime(QDateTime(FinExerciceCourant, QTime()));
    f.Open();
    f.Locate(QStringLiteral("DF_NUM"), Numero);
    for (TSQuery* q : {&md->TblFactOpt, &md->TblLigDF}) {
        q->Close();
        q->ParamByName(QStringLiteral("DF_NUM")).SetAsString(Numero);
        q->ParamByName(QStringLiteral("DF_TYPE")).SetAsString(Type);
        // The parameter is looked up rather than assumed, so a query without it is opened all the
        // same.
        if (TParam* exercice = q->Params().FindParam(QStringLiteral("ID_EXERCICE")))
            exercice->SetAsInteger(1);
        q->Open();
    }
    TClientDataSet& lignes = md->CdsLigFactAff;
    static const char* const copies[] = {"DF_NUM", "DF_TYPE", "DF_LIG", "DF_NB_LIG", "ID_EXERCICE", "ART_CODE", "ART_DESIGNATION", "TYPE_ART",
        "ART_QTE", "ART_PU_HT", "ART_PU", "DF_MNT_LIG_HT", "DF_MNT_LIG", "DF_TYPE_REMISE", "DF_REMISE", "DF_TYPE_TVA", "MNT_EP", "TAR_ID"};
    // These locals last until the function returns, so the stored amounts are copied as they stand
    // through the whole loop.
    const TEvenementCoupe avant(lignes.BeforePost);
    const TEvenementCoupe nouveau(lignes.OnNewRecord);
    const TEvenementCoupe insere(lignes.AfterInsert);
    const TEvenementCoupe apres(lignes.AfterPost);
    const TValidateursCoupes regles(lignes, {"ART_CODE", "ART_QTE", "ART_PU_HT", "ART_PU", "DF_TYPE_REMISE", "DF_TYPE_TVA", "TYPE_ART", "TAR_ID"});
    // Emptied first, or a second document would add its lines to the first one's.
    lignes.EmptyDataSet();
    TSQuery& stockees = md->TblLigDF;
    for (stockees.First(); !stockees.Eof(); stockees.Next()) {
        lignes.Append();
        for (const char* nom : copies)
            lignes.FieldByName(QString::fromLatin1(nom)).SetValue(stockees.FieldByName(QString::fromLatin1(nom)).Value());
        lignes.Post();
    }
    lignes.First();
}
