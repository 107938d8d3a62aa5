/*
 * Computes form lines from other lines, reading and writing one hash of CASE_ columns. An absent
 * column reads as 0, so a missing line changes no total. The derivations do not call each other
 * and the caller must keep their order: 16 and 23 before 25 and 28, 25 and 26 before 27, and 28 to
 * 31 before 32.
 */
#include "LignesDeriveesCA3.h"

#include "UPaiCom1.h"

#include <algorithm>
#include <initializer_list>

namespace {

const QString Variantes[] = {QString(), QStringLiteral("J"), QStringLiteral("A")};

QString Colonne(const QString& Code, const QString& Variante)
{
    return QStringLiteral("CASE_") + Code + Variante;
}

// Line Somme as the sum of its terms in each column.
void Sommer(TCases& Cases, const QString& Somme, std::initializer_list<const char*> Termes)
{
    for (const QString& variante : Variantes) {
        // The "A" column adds values already in whole euros and does not round the sum: terms of
        // 10.40 and 10.40 declared as 10 and 10 give 20, not 21.
        double total = 0;
        for (const char* terme : Termes)
            total += ValeurCase(Cases, QString::fromLatin1(terme), variante);
        Cases[Colonne(Somme, variante)] = total;
    }
}

// Resultat = Plus - Moins in each column when Plus passes Moins over the period and the earlier
// lines together, else 0.
void Excedent(TCases& Cases, const QString& Resultat, const QString& Plus, const QString& Moins)
{
    // One test decides for the three columns, so a column alone may be negative: Plus 100 and J 0
    // against Moins 40 and J 50 passes by 10 and gives 60 and -50.
    const double ecart = ValeurCase(Cases, Plus) + ValeurCase(Cases, Plus, QStringLiteral("J")) - ValeurCase(Cases, Moins)
        - ValeurCase(Cases, Moins, QStringLiteral("J"));
    for (const QString& variante : Variantes)
        Cases[Colonne(Resultat, variante)] = ecart > 0 ? ValeurCase(Cases, Plus, variante) - ValeurCase(Cases, Moins, variante) : 0;
    Cases[Colonne(Resultat, QStringLiteral("A"))] = std::max(ValeurCase(Cases, Resultat, QStringLiteral("A")), 0.0);
}

} // namespace

double ValeurCase(const TCases& Cases, const QString& Code, const QString& Variante)
{
    return Cases.value(Colonne(Code, Variante));
}

void ArrondirCase(TCases& Cases, const QString& Code, int Decimales)
{
    const QString periode = Colonne(Code, QString());
    const QString anterieur = Colonne(Code, QStringLiteral("J"));
    Cases[periode] = arrondi(Cases.value(periode), Decimales);
    Cases[anterieur] = arrondi(Cases.value(anterieur), Decimales);
    // Rounds the sum of the two rounded parts: 10.40 and 10.30 give 21, where rounding each to
    // euros first would give 20.
    Cases[Colonne(Code, QStringLiteral("A"))] = arrondi(Cases[periode] + Cases[anterieur], 0);
}

void ArrondirBases(TCases& Cases, const QString& Code)
{
    const QString periode = Colonne(Code, QStringLiteral("BH"));
    const QString anterieur = Colonne(Code, QStringLiteral("JBH"));
    Cases[periode] = arrondi(Cases.value(periode), 2);
    Cases[anterieur] = arrondi(Cases.value(anterieur), 2);
    Cases[Colonne(Code, QStringLiteral("ABH"))] = arrondi(Cases[periode] + Cases[anterieur], 0);
}

void DeriverTotalTVABrute(TCases& Cases)
{
    // Reads the tax columns, so "08T" stands for CASE_08T, CASE_08TJ and CASE_08TA.
    Sommer(Cases, QStringLiteral("16"), {"08T", "9BT", "09T", "10T", "11T", "14T"});
}

void DeriverTotalTVADeductible(TCases& Cases)
{
    Sommer(Cases, QStringLiteral("23"), {"19", "20", "21", "22"});
}

void DeriverCreditTVA(TCases& Cases)
{
    Excedent(Cases, QStringLiteral("25"), QStringLiteral("23"), QStringLiteral("16"));
}

void DeriverCreditAReporter(TCases& Cases)
{
    const double periode = arrondi(ValeurCase(Cases, QStringLiteral("25")) - ValeurCase(Cases, QStringLiteral("26")), 2);
    const double anterieur
        = arrondi(ValeurCase(Cases, QStringLiteral("25"), QStringLiteral("J")) - ValeurCase(Cases, QStringLiteral("26"), QStringLiteral("J")), 2);
    Cases[QStringLiteral("CASE_27")] = periode;
    Cases[QStringLiteral("CASE_27J")] = anterieur;
    Cases[QStringLiteral("CASE_27A")] = arrondi(periode + anterieur, 0);
}

void DeriverTVANetteDue(TCases& Cases)
{
    Excedent(Cases, QStringLiteral("28"), QStringLiteral("16"), QStringLiteral("23"));
}

void DeriverTotalAPayer(TCases& Cases)
{
    // Each column is worked out alone and unrounded: 28 at 500, 29 at 20, 30 at 50 and 31 at 10
    // give 480.
    for (const QString& variante : Variantes)
        Cases[Colonne(QStringLiteral("32"), variante)] = ValeurCase(Cases, QStringLiteral("28"), variante)
            + ValeurCase(Cases, QStringLiteral("29"), variante) - ValeurCase(Cases, QStringLiteral("30"), variante)
            + ValeurCase(Cases, QStringLiteral("31"), variante);
}
