/*
 * Reads the account sums of a period and keeps them, with a one-row print record and a detail
 * list, for the statement modules derived from it. A derived constructor declares the record's
 * fields; its Calculer then calls LireSoldes, writes values through Ecrire and posts the row.
 * RemplirDetail works afterwards on the sums kept in memory, without another query.
 */
#include "MEtatAnnuel.h"

#include "DeclarationModule.h"

namespace {

const QString SqlSoldes = QStringLiteral("SELECT CODE_COMPTE, DEBIT, CREDIT, AUTRE_CPT_BILAN FROM SOMMES_COMPTES_PERIODE(:DATE_DEBUT, :DATE_FIN)");

} // namespace

TSoldesPeriode LireSoldesComptes(TQuery& Requete, const QDate& Debut, const QDate& Fin)
{
    // Closed before the parameters change, because a module runs the same query for both periods
    // in turn.
    Requete.Close();
    Requete.ParamByName(QStringLiteral("DATE_DEBUT")).SetValue(Debut);
    Requete.ParamByName(QStringLiteral("DATE_FIN")).SetValue(Fin);
    Requete.Open();
    TSoldesPeriode soldes;
    // The fields are looked up once and follow the current row as the loop advances. Only the text
    // T sets the flag of an account.
    TField &compte = Requete.FieldByName(QStringLiteral("CODE_COMPTE")), &debit = Requete.FieldByName(QStringLiteral("DEBIT")),
           &credit = Requete.FieldByName(QStringLiteral("CREDIT")), &autre = Requete.FieldByName(QStringLiteral("AUTRE_CPT_BILAN"));
    for (Requete.First(); !Requete.Eof(); Requete.Next())
        soldes.push_back({compte.AsString(), debit.AsFloat(), credit.AsFloat(), autre.AsString() == QLatin1String("T")});
    Requete.Close();
    return soldes;
}

TSoldesPeriode LireSoldesComptes(const QDate& Debut, const QDate& Fin)
{
    TSQuery requete;
    DeclarerLecture(requete, QStringLiteral("QrSoldesComptes"), SqlSoldes);
    return LireSoldesComptes(requete, Debut, Fin);
}

// Moteur is kept by reference and must outlive the module; the derived classes pass engines held
// in static storage.
TMdEtatAnnuel::TMdEtatAnnuel(const QString& Nom, const QString& ColonneDefaut, const TMoteurRubriques& Moteur, QObject* owner)
    : TMdRapportPeriode(Nom, ColonneDefaut, owner)
    , Moteur(Moteur)
{
    DeclarerLecture(QrSoldesComptes, QStringLiteral("QrSoldesComptes"), SqlSoldes);
    CdsEdition.setObjectName(QStringLiteral("CdsEdition"));
    CdsDetailRubrique.setObjectName(QStringLiteral("CdsDetailRubrique"));
    DeclarerChamps(CdsDetailRubrique, {{"CODE_COMPTE", ftString, 10, "Compte"}, {"SOLDE", ftFloat, 0, "Solde"}});
    CdsDetailRubrique.FieldByName(QStringLiteral("SOLDE")).OnGetText
        = [](TField& Sender, QString& Text, bool) { Text = TexteEtat(Sender.AsFloat(), 2, TNegatif::Moins, QStringLiteral("-")); };
}

void TMdEtatAnnuel::DeclarerEdition(const QStringList& Champs)
{
    for (const QString& champ : Champs)
        CdsEdition.AddField(champ, ftFloat);
}

void TMdEtatAnnuel::LireSoldes(const QDate& Debut, const QDate& Fin)
{
    const TPeriodesEtat periodes = PeriodesEtat(Debut, Fin);
    SoldesN = LireSoldesComptes(QrSoldesComptes, periodes.Debut, periodes.Fin);
    SoldesN1 = LireSoldesComptes(QrSoldesComptes, periodes.DebutN1, periodes.FinN1);
    if (CdsEdition.Active())
        CdsEdition.EmptyDataSet();
    else
        CdsEdition.CreateDataSet();
    // The row is still being edited on return, and the caller must post it. The zeros ensure that
    // a field the caller does not write reads 0 instead of null.
    CdsEdition.Append();
    for (int i = 0; i < CdsEdition.FieldCount(); ++i)
        CdsEdition.Fields(i).SetAsFloat(0);
}

void TMdEtatAnnuel::Ecrire(const QString& Champ, double Valeur)
{
    CdsEdition.FieldByName(Champ).SetAsFloat(Valeur);
}

double TMdEtatAnnuel::Valeur(const QString& Champ) const
{
    return CdsEdition.FieldByName(Champ).AsFloat();
}

bool TMdEtatAnnuel::RemplirDetail(const TRubrique& Rubrique, bool N1, double& Total)
{
    if (CdsDetailRubrique.Active())
        CdsDetailRubrique.EmptyDataSet();
    else
        CdsDetailRubrique.CreateDataSet();
    // Takes the sums of the last LireSoldes, so the accounts listed are those behind the amounts
    // shown.
    const TDetailRubrique d = Moteur.Detail(Rubrique, SoldesColonne(N1));
    TField &compte = CdsDetailRubrique.FieldByName(QStringLiteral("CODE_COMPTE")), &solde = CdsDetailRubrique.FieldByName(QStringLiteral("SOLDE"));
    for (const TLigneDetail& l : d.Lignes) {
        CdsDetailRubrique.Append();
        compte.SetAsString(l.Compte);
        solde.SetAsFloat(l.Solde);
        CdsDetailRubrique.Post();
    }
    // Makes the appended rows the base data, so they do not stay in the change log as pending
    // inserts.
    CdsDetailRubrique.MergeChangeLog();
    CdsDetailRubrique.First();
    // Total is set even when the method returns false.
    Total = d.Total;
    return d.Donnees;
}
