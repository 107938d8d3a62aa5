/*
 * Keeps the geometry of the line table as constant data and finds an arrangement from four flags.
 * Each row joins one combination of VAT, line discount, article code and unit to nine column
 * positions, and PositionsColonnes walks the rows until all four flags match. The names and the
 * positions are both indexed by TColonneLigne, so they must keep its order. Nothing is changed at
 * run time, so a returned pointer stays valid for the whole program.
 */
#include "ColonnesLignes.h"

// A column's number picks its pair: colTaux, which is 5, gives LblTVA and TauxTVA. A pair moved or
// inserted here alone would put one column's caption over another's field.
const TNomsColonne NomsColonnesLignes[NbColonnesLignes]
    = {{"LblArtCode", "ArtCode"}, {"LblDesignation", "EdDesignation"}, {"LblQte", "ArtQte"}, {"LblUnite", "ArtUnite"}, {"LblPU", "ArtPU"},
        {"LblTVA", "TauxTVA"}, {"LblTotalBrutlig", "DfMntLig"}, {"LblRemiseLig", "QrRemise"}, {"LblMontantNet", "Df_Mnt_Lig_TTC"}};

namespace {

// With every default kept, the caption's left is -1 and Imprimee() is false.
constexpr TPositionColonne X{};

// The four flags are the key and must be unique in the table. Gross total is left out of every row
// with codes, and also of the rows with VAT and no discount.
struct TCas {
    bool AvecTVA, Remise, Code, Unite;
    // In {0, 430, 5, 430} the caption starts at 0 and the field at 5, both 430 wide, so the field
    // ends at 435, just short of the quantity at 440.
    TPositionColonne Colonnes[NbColonnesLignes];
};

// Columns in the order of TColonneLigne: code, designation, quantity, unit, price, VAT rate,
// gross total, discount, net amount.
constexpr TCas cas[] = {
    // With VAT, no line discount.
    {true, false, false, false, {X, {0, 430, 5, 430}, {440, 80, 440, 80}, X, {530, 70, 530, 70}, {600, 55, 600, 55}, X, X, {660, 0, 660, 73}}},
    {true, false, true, false,
        {{6, 144, 0, 150}, {155, 275, 155, 275}, {435, 0, 435, 80}, X, {515, 70, 515, 70}, {590, 55, 590, 55}, X, X, {650, 0, 650, 73}}},
    {true, false, false, true,
        {X, {0, 360, 5, 355}, {365, 80, 365, 80}, {450, 60, 450, 60}, {515, 70, 515, 70}, {590, 55, 590, 55}, X, X, {650, 0, 650, 73}}},
    {true, false, true, true,
        {{6, 144, 0, 150}, {155, 215, 155, 215}, {375, 0, 375, 80}, {455, 60, 455, 60}, {515, 0, 515, 70}, {590, 55, 590, 55}, X, X,
            {650, 0, 650, 73}}},
    // With VAT and line discounts: with a unit, the rate stands between the quantity and the unit.
    {true, true, false, false,
        {X, {0, 255, 5, 255}, {260, 80, 260, 80}, X, {345, 0, 345, 70}, {420, 55, 420, 55}, {480, 0, 480, 70}, {560, 64, 560, 64},
            {650, 0, 650, 73}}},
    {true, true, true, false,
        {{6, 124, 0, 130}, {135, 225, 135, 225}, {360, 80, 360, 80}, X, {440, 0, 440, 70}, {515, 55, 515, 55}, X, {575, 65, 575, 65},
            {650, 0, 650, 73}}},
    {true, true, false, true,
        {X, {0, 235, 5, 235}, {235, 80, 235, 80}, {390, 60, 390, 60}, {450, 0, 450, 70}, {330, 55, 330, 55}, {520, 0, 520, 70}, {590, 64, 590, 64},
            {655, 0, 655, 70}}},
    {true, true, true, true,
        {{6, 104, 0, 110}, {115, 195, 115, 195}, {310, 80, 310, 80}, {455, 60, 455, 60}, {515, 0, 515, 70}, {395, 55, 395, 55}, X, {585, 64, 585, 64},
            {650, 0, 650, 73}}},
    // Without VAT, no line discount.
    {false, false, false, false, {X, {0, 425, 5, 420}, {430, 80, 430, 80}, X, {510, 0, 510, 70}, X, {580, 0, 580, 70}, X, {650, 0, 650, 73}}},
    {false, false, true, false, {{6, 144, 0, 150}, {155, 320, 155, 320}, {480, 0, 480, 80}, X, {560, 0, 560, 70}, X, X, X, {650, 0, 650, 73}}},
    {false, false, false, true,
        {X, {0, 345, 5, 340}, {350, 80, 350, 80}, {430, 60, 430, 60}, {490, 0, 490, 70}, X, {565, 0, 565, 70}, X, {650, 0, 650, 73}}},
    {false, false, true, true,
        {{6, 144, 0, 150}, {155, 280, 155, 280}, {440, 0, 440, 80}, {520, 60, 520, 60}, {580, 0, 580, 70}, X, X, X, {650, 0, 650, 73}}},
    // Without VAT, with line discounts.
    {false, true, false, false,
        {X, {0, 320, 5, 320}, {330, 80, 330, 80}, X, {410, 0, 410, 70}, X, {480, 0, 480, 70}, {560, 64, 560, 64}, {650, 0, 650, 73}}},
    {false, true, true, false,
        {{6, 124, 0, 130}, {135, 280, 135, 280}, {415, 80, 415, 80}, X, {495, 0, 495, 70}, X, X, {575, 65, 575, 65}, {650, 0, 650, 73}}},
    {false, true, false, true,
        {X, {0, 300, 5, 300}, {310, 80, 310, 80}, {390, 60, 390, 60}, {450, 0, 450, 70}, X, {520, 0, 520, 70}, {590, 64, 590, 64},
            {655, 0, 655, 70}}},
    {false, true, true, true,
        {{6, 104, 0, 110}, {115, 260, 115, 260}, {375, 80, 375, 80}, {455, 60, 455, 60}, {515, 0, 515, 70}, X, X, {585, 64, 585, 64},
            {650, 0, 650, 73}}},
};

} // namespace

const TPositionColonne* PositionsColonnes(bool AvecTVA, bool Remise, bool Code, bool Unite)
{
    // The loop variable must stay a reference: the returned pointer leads into the static row, and
    // would dangle if it led into a copy.
    for (const TCas& c : cas)
        if (c.AvecTVA == AvecTVA && c.Remise == Remise && c.Code == Code && c.Unite == Unite)
            return c.Colonnes;
    // The sixteen rows cover every value of the four flags, so this is reached only once a row is
    // taken out.
    return nullptr;
}
