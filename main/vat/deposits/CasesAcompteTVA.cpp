/*
 * Supplies the fixed captions of the deposit notice to the screens and printouts that need them.
 * The table is built once, on the first call of CasesAcompteTVA, and every caller then shares the
 * same read-only vector. Each box carries a section number, which SectionAcompteTVA turns into a
 * heading.
 */
#include "CasesAcompteTVA.h"

namespace {

std::vector<TCaseAcompte> Construire()
{
    struct Ligne {
        const char* Champ;
        const char* Libelle;
        const char* Imprime; // null: as on screen
        int Section;
    };
    // The order of the rows matters: the entry window lays the boxes out in this order and starts
    // a heading whenever the section changes, so the rows of one section must stay together.
    const Ligne lignes[] = {
        {"CASE_01", "Case 01 - Indiquer le montant de l’acompte attendu ou modulé", nullptr, 1},
        {"CASE_02",
            "Case 02 - Montant du crédit ou de l’excédent de TVA, figurant sur la précédente déclaration CA12/CA12Eet à déduire éventuellement "
            "du montant de l’acompte attendu ou modulé ",
            "Case 02 - Montant du crédit ou de l’excédent de TVA, figurant sur la précédente déclaration CA12/CA12E et à déduire éventuellement "
            "du montant de l’acompte attendu ou modulé",
            1},
        {"CASE_03", "Case 03 - Montant total de la TVA à payer à la place de l’acompte de TVA (ligne 01 - ligne 02) ", nullptr, 1},
        {"CASE_04", "Case 04 - Je demande la suspension de l’acompte restant à courir", nullptr, 1},
        {"CASE_05", "Case 05 - Montant de la TVA collectée au titre du semestre", "Case 05 - Montant de la TVA collectée au titre du semestre.", 2},
        {"CASE_06", "Case 06 - Montant de la TVA déductible au titre du semestre", nullptr, 2},
        {"CASE_07", "Case 07 - Crédit de TVA dégagé au titre du semestre (ligne 06 – ligne 05)", nullptr, 2},
        {"CASE_08",
            "Case 08 - Remboursement de la TVA sur investissements. (indiquez le montant du remboursement qui est sollicité dans les conditions "
            "habituelles sur le formulaire n° 3519). Ce montant doit être supérieur à 760 euros. Mon acompte attendu au titre du semestre est "
            "égal à 0",
            nullptr, 2},
    };
    std::vector<TCaseAcompte> cases;
    // CASE_01 has no printed text and reuses its screen caption, while CASE_05 has its own. Champ
    // keeps pointing to a string literal, which outlives the local array.
    for (const Ligne& l : lignes)
        cases.push_back({l.Champ, QString::fromUtf8(l.Libelle), QString::fromUtf8(l.Imprime ? l.Imprime : l.Libelle), l.Section});
    return cases;
}

} // namespace

const std::vector<TCaseAcompte>& CasesAcompteTVA()
{
    // Callers may keep the reference, since the static vector lives until the program ends.
    static const std::vector<TCaseAcompte> cases = Construire();
    return cases;
}

QString SectionAcompteTVA(int Section)
{
    // Any number other than 1 gets the second heading.
    return Section == 1 ? QStringLiteral("JE SOUHAITE M’ACQUITTER DU MONTANT DE L’ACOMPTE ATTENDU, LE MODULER OU LE SUSPENDRE ET IMPUTER LE CAS "
                                         "ÉCHÉANT UN ÉVENTUEL CRÉDIT DE TVA")
                        : QStringLiteral("JE SOUHAITE BÉNÉFICIER D’UN REMBOURSEMENT DE CRÉDIT DE TVA SUR INVESTISSEMENTS");
}
