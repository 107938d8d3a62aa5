#include "LignesTVAFixture.h"

void LignesTVAFixture::SetUp()
{
    ComptabiliteFixture::SetUp();
    exercice(2, 2024);
}

int LignesTVAFixture::ligneTVA(const LigneTVA& Ligne)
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

void LignesTVAFixture::recette(const QString& Document, const QString& Type, const QDate& Jour, double Ht, double Tva)
{
    static int numero = 0;
    inserer(QStringLiteral("RECETTE"),
        {{QStringLiteral("ID_EXERCICE"), Jour.year() == 2024 ? 2 : 1}, {QStringLiteral("ID"), ++numero}, {QStringLiteral("ORDER_ID"), 1},
            {QStringLiteral("TYPE_DF"), Type}, {QStringLiteral("DF_NUM"), Document}, {QStringLiteral("RC_DATE"), Jour.startOfDay()},
            {QStringLiteral("RC_MONTANT_HT"), Ht}, {QStringLiteral("RC_MONTANT_TVA"), Tva}});
}
