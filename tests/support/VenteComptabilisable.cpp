#include "VenteComptabilisable.h"

void VenteComptabilisable(BaseFixture& Fixture, const QString& Num, const QString& Type, double Ht, double Tva)
{
    const ParametresSql piece = {{QStringLiteral("N"), Num}, {QStringLiteral("T"), Type}};
    Fixture.sql(QStringLiteral("UPDATE LIGNE_DF L SET CODE_COMPTA = (SELECT V.COMPTE_VENTE_PREST FROM TVA V WHERE V.DF_TYPE_TVA = L.DF_TYPE_TVA) "
                               "WHERE DF_NUM = :N AND DF_TYPE = :T"),
        piece);
    ParametresSql totaux = {{QStringLiteral("HT"), Ht}, {QStringLiteral("TVA"), Tva}, {QStringLiteral("TTC"), Ht + Tva}};
    totaux.insert(totaux.end(), piece.begin(), piece.end());
    Fixture.sql(
        QStringLiteral("UPDATE FACTDEV SET DF_MONTANT = :HT, DF_MONTANT_TVA = :TVA, DF_MONTANT_TTC = :TTC WHERE DF_NUM = :N AND DF_TYPE = :T"),
        totaux);
}
