/*
 * Writes the two rows that tie a payment to a document, and words the texts of the receipt line.
 * Both inserts go through the connection of MdBaseFactDev with bound parameters and take the same
 * TLigneRecette, so link and line carry the same exercise, number and order.
 */
#include "EcritureRecette.h"

#include "MBaseFactDev.h"

void EcrireLienRecette(const TLigneRecette& L)
{
    // The order goes into ID_ORDER here but into ORDER_ID in RECETTE; the two tables spell the
    // column differently.
    MdBaseFactDev->VaDovuzADO.ExecSQL(QStringLiteral("INSERT INTO LIEN_FACT_RECETTE (ID_EXERCICE, ID, ID_ORDER, DF_NUM, DF_TYPE, CLI_CODE) "
                                                     "VALUES (:EXERCICE, :ID, :ORDRE, :DF_NUM, :DF_TYPE, :CLI_CODE)"),
        {{QStringLiteral("EXERCICE"), L.Exercice}, {QStringLiteral("ID"), L.Id}, {QStringLiteral("ORDRE"), L.Ordre},
            {QStringLiteral("DF_NUM"), L.DfNum}, {QStringLiteral("DF_TYPE"), L.TypeDF}, {QStringLiteral("CLI_CODE"), L.Client}});
}

void EcrireLigneRecette(const TLigneRecette& L)
{
    // RC_MONTANT is computed here, so 100 HT and 20 TVA store 120 and the three amounts agree. The
    // date is stored as the start of its day, and the reference and description are cut to 50 and
    // 100 characters.
    MdBaseFactDev->VaDovuzADO.ExecSQL(
        QStringLiteral("INSERT INTO RECETTE (ID_EXERCICE, ID, ORDER_ID, TYPE_DF, RC_CLI_CODE, RC_MONTANT, RC_MONTANT_HT, RC_MONTANT_TVA, "
                       "RC_PAIEMENT, RC_DETAIL, RC_POINTE, RC_DATE, RBA_NOM, RC_NUM_PIECE, RC_TYP_REC, DF_NUM, RC_REF, RC_NATURE, "
                       "TRANSFERT_COMPTA, ENTITE_RAISOC, DF_DEBOURS) VALUES (:EXERCICE, :ID, :ORDRE, :TYPE_DF, :CLIENT, :MONTANT, :HT, "
                       ":TVA, :MODE, 'F', 'F', :JOUR, :BANQUE, '', 'RECETTE', :DF_NUM, :REF, :NATURE, 'F', :ENTITE, :DEBOURS)"),
        {{QStringLiteral("EXERCICE"), L.Exercice}, {QStringLiteral("ID"), L.Id}, {QStringLiteral("ORDRE"), L.Ordre},
            {QStringLiteral("TYPE_DF"), L.TypeDF}, {QStringLiteral("CLIENT"), L.Client}, {QStringLiteral("MONTANT"), L.HT + L.TVA},
            {QStringLiteral("HT"), L.HT}, {QStringLiteral("TVA"), L.TVA}, {QStringLiteral("MODE"), L.Mode},
            {QStringLiteral("JOUR"), L.Date.startOfDay()}, {QStringLiteral("BANQUE"), L.Banque}, {QStringLiteral("DF_NUM"), L.DfNum},
            {QStringLiteral("REF"), L.Ref.left(50)}, {QStringLiteral("NATURE"), L.Nature.left(100)}, {QStringLiteral("ENTITE"), L.Entite},
            {QStringLiteral("DEBOURS"), L.Debours.isEmpty() ? QStringLiteral("F") : L.Debours}});
}

std::pair<QString, QString> LibellesRecette(const QString& Type, const QString& Num, int Id, const QString& Client, const QString& Reglement)
{
    // Any type other than AC and FA is worded as a credit note.
    const auto [ref, piece] = Type == QLatin1String("AC") ? std::pair{QStringLiteral("Acompte N°"), QStringLiteral(" Acompte N° ")}
        : Type == QLatin1String("FA")                     ? std::pair{QStringLiteral("Facture N°"), QStringLiteral(" Facture N° ")}
                                                          : std::pair{QStringLiteral("Avoir N°"), QStringLiteral(" Avoir N° ")};
    // For FA, F12, receipt 7, customer C01 and "Règlement N°", this gives "Facture N°F12" and
    // "Règlement N°7 - Client : C01 Facture N° F12".
    return {ref + Num, Reglement + QString::number(Id) + QStringLiteral(" - Client : ") + Client + piece + Num};
}
