#pragma once
// The record an attached or scanned document is filed for: its kind (DOCUMENTS.DF_TYPE) and the
// keys that kind names. A scan started with no record is kind 0 with every key empty.

#include <QString>

namespace GenreProprietaire {
inline constexpr int Client = 0;
inline constexpr int Devis = 1;
inline constexpr int Commande = 2;
inline constexpr int Facture = 3;
inline constexpr int Fournisseur = 4;
inline constexpr int Achat = 6;
inline constexpr int Recette = 7;
inline constexpr int Avoir = 8;
inline constexpr int Contrat = 30;
} // namespace GenreProprietaire

struct TProprietaireDocument {
    QString CliCode, CliRaisoc, DfNum, FouCode, FouRaisoc, RefAchatRec;
    int DfType = GenreProprietaire::Client;
    int IdExercice = 0, IdAchat = 0, IdRecette = 0;
};
