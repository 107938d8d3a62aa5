#pragma once
// What a print asks the user before it builds a sales layout: the captions' language and the
// company account the document prints. The print road asks them, once, and hands them to the
// layout, which asks nothing: without them it takes what the settings give without a question.

#include <QString>

#include <functional>
#include <optional>

class TDataSet;

// The account to print, by its BANQUE columns.
struct TCoordonneesBancaires {
    QString RbaNom, Banque, RbaBanque, RbaGuichet, RbaCompte, RbaClerib, RbaDomici, RbaIban, RbaBic;
};

// A column of the document the layout prints, as text.
using TLectureDocument = std::function<QString(const char* Champ)>;
TLectureDocument LectureDe(const TDataSet& Document);

struct TChoixEdition {
    // The captions' language code, empty for French.
    std::optional<QString> Langue;
    // The account that prints; unset when the road found none or asked none.
    std::optional<TCoordonneesBancaires> Compte;
};

// The document prints under one of the company's entities, whose captions are French.
bool EditionEntite(const TLectureDocument& Document);
// The captions' language of a company document, empty for French: none unless the settings are
// multilingual, the only language row, else the one picked (French when cancelled). The picker
// opens only when Demander holds.
QString LangueEdition(bool Demander);

// The row of TYPE_PAIEMENT of that code, left open in the base module's QrPaiement; false without one.
bool LireModePaiement(const QString& Code);
// The document prints the company's account: an invoice ("FA") or a deposit invoice ("AC") paid
// by transfer, when the settings print the transfer.
bool BanqueImprimee(const QString& Type, const TLectureDocument& Document);
// The account a document prints: the default one (for a deposit invoice, the one it is paid into),
// the only one, else the one picked; none when none is found, the picker is cancelled or may not
// open (Demander off).
std::optional<TCoordonneesBancaires> CompteImprime(const QString& Type, const TLectureDocument& Document, bool Demander);

// What a print road asks before the layout of a document of that kind: the language unless the
// document is an entity's, the account only when the document prints one.
TChoixEdition DemanderChoixEdition(const QString& Type, const TLectureDocument& Document);
