#pragma once
// The columns of the line table of every sales layout family and their sixteen arrangements:
// with or without VAT, with or without line discounts, with or without article codes and units.
// The columns that would stay empty are left out and the others share the band's width.

enum TColonneLigne { colCode, colDesignation, colQuantite, colUnite, colPrix, colTaux, colBrut, colRemise, colNet, NbColonnesLignes };

// The caption in the column header and the field in the detail band of each column.
struct TNomsColonne {
    const char* Legende;
    const char* Champ;
};
extern const TNomsColonne NomsColonnesLignes[NbColonnesLignes];

// Where a column goes: its caption's left and width (0 keeps the design width), its field's
// left and width. A column left out has GaucheLegende -1.
struct TPositionColonne {
    int GaucheLegende = -1, LargeurLegende = 0, GaucheChamp = -1, LargeurChamp = 0;
    bool Imprimee() const { return GaucheLegende >= 0; }
};

// The arrangement of the columns for what the document's lines carry.
const TPositionColonne* PositionsColonnes(bool AvecTVA, bool Remise, bool Code, bool Unite);
