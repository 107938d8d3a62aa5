#include "DeclaTVAFixture.h"

#include "OutilsDonnees.h"

LigneTVA LigneSur(const char* Compte, const char* Code, double Debit, double Credit)
{
    LigneTVA ligne;
    ligne.Compte = QString::fromLatin1(Compte);
    ligne.Code = QString::fromLatin1(Code);
    ligne.Debit = Debit;
    ligne.Credit = Credit;
    ligne.Base = 100;
    return ligne;
}

void DeclaTVAFixture::SetUp()
{
    ComptabiliteFixture::SetUp();
    exercice(2, 2024);
    md = std::make_unique<TMdDeclaTVA>();
}

void DeclaTVAFixture::TearDown()
{
    md.reset();
    ComptabiliteFixture::TearDown();
}

int DeclaTVAFixture::ligneTVA(const LigneTVA& Ligne)
{
    const int id = prochaine++;
    const int annee = Ligne.Date.year() == 2024 ? 2 : 1;
    inserer(QStringLiteral("TRANSFERT_COMPTA"),
        {{QStringLiteral("ID_EXERCICE"), annee}, {QStringLiteral("ID"), id}, {QStringLiteral("ORDER_ID"), 1},
            {QStringLiteral("JOURNAL"), Ligne.Journal}, {QStringLiteral("DATE_PIECE"), Ligne.Date.startOfDay()},
            {QStringLiteral("DATE_ECHEANCE"), Ligne.Echeance.isNull() ? QVariant() : QVariant(Ligne.Echeance.startOfDay())},
            {QStringLiteral("CODE_COMPTE"), Ligne.Compte}, {QStringLiteral("DF_NUM"), Ligne.Piece}, {QStringLiteral("NATURE"), Ligne.Nature},
            {QStringLiteral("MONTANT_DEBIT"), Ligne.Debit}, {QStringLiteral("MONTANT_CREDIT"), Ligne.Credit}, {QStringLiteral("BASE_HT"), Ligne.Base},
            {QStringLiteral("DF_TYPE_TVA"), Ligne.Code}, {QStringLiteral("ACHAT_ID"), Ligne.Achat}, {QStringLiteral("PROVENANCE"), Ligne.Provenance},
            {QStringLiteral("PER_DECLA_TVA"), Ligne.Declaration}});
    // The customer or supplier side, which no box takes, balances the entry.
    inserer(QStringLiteral("TRANSFERT_COMPTA"),
        {{QStringLiteral("ID_EXERCICE"), annee}, {QStringLiteral("ID"), id}, {QStringLiteral("ORDER_ID"), 2},
            {QStringLiteral("JOURNAL"), Ligne.Journal}, {QStringLiteral("DATE_PIECE"), Ligne.Date.startOfDay()},
            {QStringLiteral("CODE_COMPTE"), QStringLiteral("4110000000")}, {QStringLiteral("DF_NUM"), Ligne.Piece},
            {QStringLiteral("NATURE"), QStringLiteral("Tiers")}, {QStringLiteral("MONTANT_DEBIT"), Ligne.Credit},
            {QStringLiteral("MONTANT_CREDIT"), Ligne.Debit}, {QStringLiteral("ACHAT_ID"), Ligne.Achat},
            {QStringLiteral("PROVENANCE"), Ligne.Provenance}, {QStringLiteral("PER_DECLA_TVA"), Ligne.Declaration}});
    return id;
}

void DeclaTVAFixture::declaration(int Id, const QDate& Debut, const QDate& Fin, const TCases& Cases)
{
    inserer(QStringLiteral("DECLA_TVA"),
        {{QStringLiteral("ID"), Id}, {QStringLiteral("DATE_DEBUT"), Debut.startOfDay()}, {QStringLiteral("DATE_FIN"), Fin.startOfDay()},
            {QStringLiteral("ETAT"), QStringLiteral("Déclarée")}});
    ParametresSql colonnes{
        {QStringLiteral("ID"), Id}, {QStringLiteral("DATE_DEBUT"), Debut.startOfDay()}, {QStringLiteral("DATE_FIN"), Fin.startOfDay()}};
    for (auto c = Cases.cbegin(); c != Cases.cend(); ++c)
        colonnes.push_back({c.key(), c.value()});
    inserer(QStringLiteral("DECLARATION_TVA_CA3"), colonnes);
}

void DeclaTVAFixture::calculerDebit(int Id, const QDate& Debut, const QDate& Fin)
{
    donnees::Rouvrir(md->TblDeclaTVA, {{"ID", Id}});
    md->TblDeclaTVA.Append();
    md->TblDeclaTVA.FieldByName(QStringLiteral("ID")).SetAsInteger(Id);
    md->CalculCasesDebit(Debut, Fin);
}

void DeclaTVAFixture::calculerEncaissement(int Id, const QDate& Debut, const QDate& Fin)
{
    donnees::Rouvrir(md->TblDeclaTVA, {{"ID", Id}});
    md->TblDeclaTVA.Append();
    md->TblDeclaTVA.FieldByName(QStringLiteral("ID")).SetAsInteger(Id);
    md->CalculCasesEncaissement(Debut, Fin);
}

void DeclaTVAFixture::recette(const QString& Document, const QString& Type, const QDate& Jour, double Ht, double Tva)
{
    static int numero = 0;
    inserer(QStringLiteral("RECETTE"),
        {{QStringLiteral("ID_EXERCICE"), Jour.year() == 2024 ? 2 : 1}, {QStringLiteral("ID"), ++numero}, {QStringLiteral("ORDER_ID"), 1},
            {QStringLiteral("TYPE_DF"), Type}, {QStringLiteral("DF_NUM"), Document}, {QStringLiteral("RC_DATE"), Jour.startOfDay()},
            {QStringLiteral("RC_MONTANT_HT"), Ht}, {QStringLiteral("RC_MONTANT_TVA"), Tva}});
}

double DeclaTVAFixture::champ(const char* Nom) const
{
    return md->TblDeclaTVA.FieldByName(QString::fromLatin1(Nom)).AsFloat();
}

QStringList DeclaTVAFixture::poster(TDataSet& Enregistrement)
{
    const int avant = int(messages.textsOf(Kind::Erreur).size());
    try {
        Enregistrement.Post();
    } catch (const EAbort&) {
    }
    return messages.textsOf(Kind::Erreur).mid(avant);
}
