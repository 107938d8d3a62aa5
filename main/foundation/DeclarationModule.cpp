/*
 * Configures queries, stored procedures and fields so that a data module can declare each in one
 * call. The query declarations build on one another: the plain reading one sets name, database and
 * SQL, and the others add caching or the writing statements. At run time, ExecuterProcedure makes
 * a call with fresh inputs and hands the procedure back for its outputs.
 */
#include "DeclarationModule.h"

#include "QrSigma.h"

const QString NomBasePrincipale = QStringLiteral("ravozezu.gdb");

void DeclarerLecture(TQuery& Requete, const QString& Nom, const QString& Sql)
{
    Requete.setObjectName(Nom);
    Requete.DatabaseName = NomBasePrincipale;
    Requete.SetSQL(Sql);
}

void DeclarerEnCache(TQuery& Requete, const QString& Nom, const QString& Sql)
{
    DeclarerLecture(Requete, Nom, Sql);
    Requete.CachedUpdates = true;
}

void DeclarerModifiable(TQuery& Requete, TUpdateSQL& Maj, const QString& Nom, const QString& Sql, const QString& Table, const QStringList& Cles,
    const QStringList& Colonnes)
{
    DeclarerLecture(Requete, Nom, Sql);
    Requete.WriteThrough(Maj, Table, Cles, Colonnes);
}

void DeclarerModifiable(
    TQuery& Requete, const QString& Nom, const QString& Sql, const QString& Table, const QStringList& Cles, const QStringList& Colonnes)
{
    // The update object is a child of the query and is destroyed with it, so nobody else may
    // delete it.
    DeclarerModifiable(Requete, *new TSUpdateSQL(&Requete), Nom, Sql, Table, Cles, Colonnes);
}

void DeclarerProcedure(TStoredProc& Procedure, const QString& Nom, const QString& NomProcedure)
{
    Procedure.setObjectName(Nom);
    Procedure.DatabaseName = NomBasePrincipale;
    Procedure.StoredProcName = NomProcedure;
}

void DeclarerChamps(TDataSet& DataSet, std::initializer_list<TChampDeclare> Champs)
{
    for (const TChampDeclare& c : Champs) {
        TField& champ = DataSet.AddField(QString::fromLatin1(c.Nom), c.Type, c.Taille);
        // An empty label leaves the field's own in place; Libelle is read here, so it must not be
        // null.
        if (*c.Libelle)
            champ.SetDisplayLabel(QString::fromUtf8(c.Libelle));
        champ.Drapeau = c.Drapeau;
    }
}

TStoredProc& ExecuterProcedure(TStoredProc& Procedure, const std::vector<std::pair<const char*, QVariant>>& Entrees)
{
    // Prepared once: the signature read from the system tables does not change between calls.
    Procedure.Prepare();
    // This comes after Prepare, which supplies the parameter list, and before the new values are
    // set. If one call gave A and B and the next gives only A, B goes out null instead of keeping
    // its old value.
    for (int i = 0; i < Procedure.Params().Count(); ++i)
        if (Procedure.Params().Items(i).ParamType() == ptInput)
            Procedure.Params().Items(i).Clear();
    for (const auto& [nom, valeur] : Entrees)
        Procedure.ParamByName(QString::fromLatin1(nom)).SetValue(valeur);
    Procedure.ExecProc();
    return Procedure;
}
