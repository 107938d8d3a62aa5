/*
 * Writes the rows a VAT test starts from through the fixture's inserer. Documents, receipts and
 * expenses work out their tax from Ht and Taux, while a manual entry takes the VAT amount its
 * caller gives. Receipts, expenses and entries are numbered from 1 by counters kept in the object,
 * so one object should serve a whole test: a second on the same tables would start the identifiers
 * again. All rows carry ID_EXERCICE 1.
 */
#include "OperationsTVA.h"

#include "UPaiCom1.h"

#include <algorithm>

void TOperationsTVA::Document(const QString& Num, const char* Type, const QDate& Date, const char* Code, const char* Compte, double Taux, double Ht)
{
    // Taux is a fraction, not a percentage: Ht 1000 at 0.2 gives a tax of 200 and a DF_MONTANT_TTC
    // of 1200.
    const double tva = arrondi(Ht * Taux, 2);
    fixture_.inserer(QStringLiteral("FACTDEV"),
        {{QStringLiteral("DF_NUM"), Num}, {QStringLiteral("DF_TYPE"), QString::fromLatin1(Type)}, {QStringLiteral("DF_DATE"), Date},
            {QStringLiteral("CLI_CODE"), QStringLiteral("CL00001")}, {QStringLiteral("CLI_RAISOC"), QStringLiteral("Dupont")},
            {QStringLiteral("DF_VALIDE"), QStringLiteral("T")}, {QStringLiteral("DF_ANNULEE"), QStringLiteral("F")},
            {QStringLiteral("TRANSFERT_COMPTA"), QStringLiteral("F")}, {QStringLiteral("ID_EXERCICE"), 1}, {QStringLiteral("DF_MONTANT"), Ht},
            {QStringLiteral("DF_MONTANT_TVA"), tva}, {QStringLiteral("DF_MONTANT_TTC"), Ht + tva}, {QStringLiteral("DF_DATE_ECHEANCE"), Date}});
    // The line repeats DF_NUM and DF_TYPE of the header row and carries the VAT code but no tax
    // amount. Code and Taux are not compared, so the caller must pass a pair that agrees.
    fixture_.inserer(QStringLiteral("LIGNE_DF"),
        {{QStringLiteral("DF_NUM"), Num}, {QStringLiteral("DF_TYPE"), QString::fromLatin1(Type)}, {QStringLiteral("DF_LIG"), 1},
            {QStringLiteral("ID_EXERCICE"), 1}, {QStringLiteral("ART_QTE"), 1.0}, {QStringLiteral("ART_PU_HT"), Ht},
            {QStringLiteral("DF_TYPE_TVA"), QString::fromLatin1(Code)}, {QStringLiteral("TYPE_ART"), QStringLiteral("Services")},
            {QStringLiteral("CODE_COMPTA"), QString::fromLatin1(Compte)}});
}

void TOperationsTVA::Recette(const QString& Num, const char* Type, const QDate& Date, double Taux, double Ht)
{
    const double tva = arrondi(Ht * Taux, 2);
    // A negative Ht makes the three amounts negative together: -100 at 0.2 stores -100, -20 and
    // -120. Num and Type are not looked up here.
    fixture_.inserer(QStringLiteral("RECETTE"),
        {{QStringLiteral("ID_EXERCICE"), 1}, {QStringLiteral("ID"), ++recettes_}, {QStringLiteral("ORDER_ID"), 1},
            {QStringLiteral("TYPE_DF"), QString::fromLatin1(Type)}, {QStringLiteral("RC_CLI_CODE"), QStringLiteral("CL00001")},
            {QStringLiteral("RC_MONTANT"), Ht + tva}, {QStringLiteral("RC_MONTANT_HT"), Ht}, {QStringLiteral("RC_MONTANT_TVA"), tva},
            {QStringLiteral("RC_PAIEMENT"), QStringLiteral("CHQ")}, {QStringLiteral("RC_DATE"), Date},
            {QStringLiteral("RBA_NOM"), QStringLiteral("BANQUE")}, {QStringLiteral("DF_NUM"), Num},
            {QStringLiteral("TRANSFERT_COMPTA"), QStringLiteral("F")}});
}

void TOperationsTVA::Depense(const QDate& Date, const char* Compte, const char* Code, double Taux, double Ht, bool Intracommunautaire)
{
    const double tva = arrondi(Ht * Taux, 2);
    // An intra-community purchase is paid without tax, so Ht 500 at 0.2 gives 500 instead of 600,
    // and the detail row stores a zero MONTANT_TVA while keeping the VAT code.
    const double ttc = Intracommunautaire ? Ht : Ht + tva;
    // Raised before the inserts because both rows and the reference (F-1, F-2) use the same
    // number.
    ++depenses_;
    fixture_.inserer(QStringLiteral("ACHAT"),
        {{QStringLiteral("ID_EXERCICE"), 1}, {QStringLiteral("ID"), depenses_}, {QStringLiteral("ORDER_ID"), 1},
            {QStringLiteral("AC_REF"), QStringLiteral("F-%1").arg(depenses_)}, {QStringLiteral("AC_NATURE"), QStringLiteral("Achat")},
            {QStringLiteral("AC_MONTANT"), ttc}, {QStringLiteral("AC_PAIEMENT"), QStringLiteral("CHQ")}, {QStringLiteral("AC_DATE"), Date},
            {QStringLiteral("RBA_NOM"), QStringLiteral("BANQUE")}, {QStringLiteral("BASCULE_COMPTA"), QStringLiteral("F")},
            {QStringLiteral("LIEU_OPER"), Intracommunautaire ? QStringLiteral("UE") : QStringLiteral("France")}});
    fixture_.inserer(QStringLiteral("ACHAT_DETAIL"),
        {{QStringLiteral("ID_EXERCICE"), 1}, {QStringLiteral("ID"), depenses_}, {QStringLiteral("ORDER_ID"), 1},
            {QStringLiteral("COMPTE"), QString::fromLatin1(Compte)}, {QStringLiteral("MONTANT_HT"), Ht},
            {QStringLiteral("DF_TYPE_TVA"), QString::fromLatin1(Code)}, {QStringLiteral("MONTANT_TVA"), Intracommunautaire ? 0.0 : tva},
            {QStringLiteral("MONTANT_TTC"), ttc}, {QStringLiteral("RECUP_TVA"), QStringLiteral("T")}, {QStringLiteral("TAUX_RECUP_TVA"), 100.0}});
}

void TOperationsTVA::Ecriture(const QDate& Date, std::initializer_list<TLigneEcriture> Lignes)
{
    ++ecritures_;
    fixture_.inserer(QStringLiteral("ECRITURE_JOURNAL"),
        {{QStringLiteral("ID_EXERCICE"), 1}, {QStringLiteral("ID"), ecritures_},
            {QStringLiteral("NUM_PIECE"), QStringLiteral("E-%1").arg(ecritures_)}, {QStringLiteral("REFERENCE"), QStringLiteral("Écriture de TVA")},
            {QStringLiteral("JOURNAL"), QStringLiteral("OD")}, {QStringLiteral("DATE_PIECE"), Date}});
    int ordre = 0;
    for (const TLigneEcriture& ligne : Lignes) {
        ++ordre;
        const bool code = ligne.Code != nullptr;
        // The sign picks the side: a Montant of -300 stores DEBIT 0 and CREDIT 300. A line without
        // a code gets null for its VAT type and due date.
        fixture_.inserer(QStringLiteral("ECRITURES_DETAIL"),
            {{QStringLiteral("ID_EXERCICE"), 1}, {QStringLiteral("ID"), ecritures_}, {QStringLiteral("ORDER_ID"), ordre},
                {QStringLiteral("COMPTE"), QString::fromLatin1(ligne.Compte)}, {QStringLiteral("DEBIT"), std::max(ligne.Montant, 0.0)},
                {QStringLiteral("CREDIT"), std::max(-ligne.Montant, 0.0)},
                {QStringLiteral("DF_TYPE_TVA"), code ? QString::fromLatin1(ligne.Code) : QVariant()},
                {QStringLiteral("DATE_ECHEANCE"), code ? QVariant(Date) : QVariant()}, {QStringLiteral("TRANSFERT_COMPTA"), QStringLiteral("F")}});
        // Tested apart from Code: a line may carry a code and still have no VAT row.
        if (ligne.CompteTva == nullptr)
            continue;
        // Tva is given without a sign and takes the side of its line: with Montant -1000 and Tva
        // 200 it becomes -200, a credit of 200. ORDER_ID ties the row to that line.
        const double tva = ligne.Montant > 0 ? ligne.Tva : -ligne.Tva;
        fixture_.inserer(QStringLiteral("ECRITURES_DETAIL_TVA"),
            {{QStringLiteral("ID_EXERCICE"), 1}, {QStringLiteral("ID"), ecritures_}, {QStringLiteral("ORDER_ID"), ordre},
                {QStringLiteral("COMPTE"), QString::fromLatin1(ligne.CompteTva)}, {QStringLiteral("DEBIT"), std::max(tva, 0.0)},
                {QStringLiteral("CREDIT"), std::max(-tva, 0.0)}, {QStringLiteral("TRANSFERT_COMPTA"), QStringLiteral("F")}});
    }
}
