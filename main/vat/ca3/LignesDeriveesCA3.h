#pragma once
// The lines of the CA3 form that follow from others, each in its three columns (the period, the
// earlier periods "J" and the declared whole euros "A"): 16 the gross VAT due, 23 the deductible
// VAT, 25 the credit, 27 the credit to carry, 28 the net VAT due, 32 the total to pay. The box
// computation and the forced values derive them the same way.

#include <QHash>
#include <QString>

using TCases = QHash<QString, double>;

// A box column by its code and variant ("08T", "J"), 0 when absent.
double ValeurCase(const TCases& Cases, const QString& Code, const QString& Variante = {});

// A computed box rounded: the period and the earlier lines (to cents unless told), the declared
// value to whole euros.
void ArrondirCase(TCases& Cases, const QString& Code, int Decimales = 2);
// The same for the bases behind a deductible line (BH, JBH, ABH).
void ArrondirBases(TCases& Cases, const QString& Code);

void DeriverTotalTVABrute(TCases& Cases);
void DeriverTotalTVADeductible(TCases& Cases);
// Line 25 when the deductible VAT passes the gross VAT, period and earlier lines together; its
// declared column never below 0, so that the cents rounded apart never make a negative credit.
void DeriverCreditTVA(TCases& Cases);
void DeriverCreditAReporter(TCases& Cases);
// Line 28, the mirror of line 25.
void DeriverTVANetteDue(TCases& Cases);
void DeriverTotalAPayer(TCases& Cases);
