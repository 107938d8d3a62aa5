#include "TresorerieFixture.h"

#include <QDateTime>

void TresorerieFixture::compte(const QString& Code, bool Defaut, double SoldeInitial)
{
    inserer(QStringLiteral("BANQUE"),
        {{QStringLiteral("RBA_NOM"), Code}, {QStringLiteral("RBA_LIB"), QStringLiteral("Compte ") + Code},
            {QStringLiteral("BANQUE"), QStringLiteral("CIC")}, {QStringLiteral("RBA_DEFAUT"), Defaut ? QStringLiteral("T") : QStringLiteral("F")},
            {QStringLiteral("SOLDE_INITIAL"), SoldeInitial}, {QStringLiteral("CODE_COMPTA"), QStringLiteral("5121000000")},
            {QStringLiteral("JOURNAL"), QStringLiteral("BQ")}});
}

void TresorerieFixture::recette(int Id, const QString& Compte, const QDate& Date, double Montant, const QVariant& Type)
{
    inserer(QStringLiteral("RECETTE"),
        {{QStringLiteral("ID_EXERCICE"), 1}, {QStringLiteral("ID"), Id}, {QStringLiteral("ORDER_ID"), 1},
            {QStringLiteral("TYPE_DF"), QStringLiteral("SA")}, {QStringLiteral("RBA_NOM"), Compte},
            {QStringLiteral("RC_DATE"), QDateTime(Date, QTime(15, 30))}, {QStringLiteral("RC_MONTANT"), Montant},
            {QStringLiteral("RC_TYP_REC"), Type}, {QStringLiteral("RC_NATURE"), QStringLiteral("Recette %1").arg(Id)}});
}

void TresorerieFixture::depense(int Id, const QString& Compte, const QDate& Date, double Montant, const QVariant& Remboursement)
{
    inserer(QStringLiteral("ACHAT"),
        {{QStringLiteral("ID_EXERCICE"), 1}, {QStringLiteral("ID"), Id}, {QStringLiteral("ORDER_ID"), 1}, {QStringLiteral("RBA_NOM"), Compte},
            {QStringLiteral("AC_DATE"), QDateTime(Date, QTime(9, 0))}, {QStringLiteral("AC_MONTANT"), Montant},
            {QStringLiteral("AC_NATURE"), QStringLiteral("Dépense %1").arg(Id)}, {QStringLiteral("DF_NUM_RBT"), Remboursement}});
}

void TresorerieFixture::virement(int Id, const QString& Debite, const QString& Credite, const QDate& Date, double Montant)
{
    inserer(QStringLiteral("VIREMENT"),
        {{QStringLiteral("ID_VIREMENT"), Id}, {QStringLiteral("ID_EXERCICE"), 1}, {QStringLiteral("DATE_VIR"), QDateTime(Date, QTime(11, 0))},
            {QStringLiteral("RBA_NOM_DEB"), Debite}, {QStringLiteral("RBA_NOM_CRED"), Credite}, {QStringLiteral("VIR_MONTANT"), Montant},
            {QStringLiteral("VIR_NATURE"), QStringLiteral("Virement %1").arg(Id)}});
}

QStringList TresorerieFixture::defauts()
{
    QStringList codes;
    const QString liste
        = valeur(QStringLiteral("Select List(RBA_NOM, ',') From (Select RBA_NOM From BANQUE Where RBA_DEFAUT = 'T' Order By RBA_NOM)")).toString();
    if (!liste.isEmpty())
        codes = liste.split(QLatin1Char(','));
    return codes;
}

QVariant TresorerieFixture::colonne(const QString& Code, const char* Colonne)
{
    return valeur(QStringLiteral("Select %1 From BANQUE Where RBA_NOM = :C").arg(QLatin1String(Colonne)), {{QStringLiteral("C"), Code}});
}
