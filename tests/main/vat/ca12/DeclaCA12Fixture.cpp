#include "DeclaCA12Fixture.h"

#include "EvenementsCoupes.h"
#include "OutilsDonnees.h"

void DeclaCA12Fixture::lignesDeDepart()
{
    sql(QStringLiteral("INSERT INTO PARAM_GENE_APPLI (ID, GESTION_TVA, REGIME_TVA, PERIODE_TVA) VALUES (1, :G, 'R', 'Annuelle')"),
        {{QStringLiteral("G"), gestion()}});
}

void DeclaCA12Fixture::SetUp()
{
    DeclaTVAFixture::SetUp();
    md12 = std::make_unique<TMdDeclaTVACA12>();
}

void DeclaCA12Fixture::TearDown()
{
    md12.reset();
    DeclaTVAFixture::TearDown();
}

void DeclaCA12Fixture::ouvrir(int Id, const QDate& Debut, const QDate& Fin)
{
    inserer(QStringLiteral("DECLA_TVA"),
        {{QStringLiteral("ID"), Id}, {QStringLiteral("DATE_DEBUT"), Debut.startOfDay()}, {QStringLiteral("DATE_FIN"), Fin.startOfDay()},
            {QStringLiteral("MONTANT_DU"), 0.0}, {QStringLiteral("SOLDE"), 0.0}, {QStringLiteral("PAIEMENT"), 0.0},
            {QStringLiteral("ETAT"), QStringLiteral("En cours")}});
    donnees::Rouvrir(md->TblListeDeclaTVA);
    md->TblListeDeclaTVA.First();
    donnees::Rouvrir(md12->TblDeclaCA12, {{"ID", Id}});
    md12->TblDeclaCA12.Append();
    md12->TblDeclaCA12.FieldByName(QStringLiteral("ID")).SetAsInteger(Id);
    // The dates of the record as the returns window writes them, without its period rule.
    const TValidateursCoupes dates(md12->TblDeclaCA12, {"DATE_DEBUT", "DATE_FIN"});
    md12->TblDeclaCA12.FieldByName(QStringLiteral("DATE_DEBUT")).SetValue(Debut.startOfDay());
    md12->TblDeclaCA12.FieldByName(QStringLiteral("DATE_FIN")).SetValue(Fin.startOfDay());
}

void DeclaCA12Fixture::calculer(int Id, const QDate& Debut, const QDate& Fin)
{
    ouvrir(Id, Debut, Fin);
    if (gestion() == QStringLiteral("D"))
        md12->CalculCasesDebit(Debut, Fin);
    else
        md12->CalculCasesEncaissement(Debut, Fin);
}

void DeclaCA12Fixture::ca12(int Id, const TCases& Colonnes)
{
    ParametresSql colonnes{{QStringLiteral("ID"), Id}};
    for (auto c = Colonnes.cbegin(); c != Colonnes.cend(); ++c)
        colonnes.push_back({c.key(), c.value()});
    inserer(QStringLiteral("DECLARATION_TVA_CA12"), colonnes);
}

void DeclaCA12Fixture::acompte(int Id, const QDate& Jour, double Paye, double Reste)
{
    inserer(QStringLiteral("DECLA_TVA_ACOMPTE"),
        {{QStringLiteral("ID"), Id}, {QStringLiteral("DATE_ACOMPTE"), Jour}, {QStringLiteral("PAIEMENT"), Paye}, {QStringLiteral("SOLDE"), Reste},
            {QStringLiteral("ETAT"), QStringLiteral("Déclarée")}});
}

double DeclaCA12Fixture::c12(const char* Nom) const
{
    return md12->TblDeclaCA12.FieldByName(QString::fromLatin1(Nom)).AsFloat();
}

void DeclaCA12Fixture::ecrire(const char* Nom, double Valeur)
{
    md12->TblDeclaCA12.FieldByName(QString::fromLatin1(Nom)).SetAsFloat(Valeur);
}

void DeclaCA12Fixture::ligne(const char* Compte, const char* Code, double Debit, double Credit, double Base, int Achat)
{
    LigneTVA l = LigneSur(Compte, Code, Debit, Credit);
    l.Base = Base;
    l.Achat = Achat;
    if (Achat)
        l.Journal = QStringLiteral("60");
    ligneTVA(l);
}
