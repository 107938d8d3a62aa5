#pragma once
// The import of customers from a spreadsheet: the column of each field as the user numbered it
// (from 1, 0 for a field the sheet does not hold), the checks of that mapping, then of every row,
// whose errors and information lines go to a log of the data folder, and the valid rows sent one
// by one to IMPORT_CLIENTS, each behind a savepoint of its own, so that a customer is written whole
// or not at all; the rows are committed by batches.

#include "LectureClasseur.h"

#include <QString>

#include <array>
#include <functional>

class TMdImpData;
class TSStoredProc;

struct TColonnesAdresse {
    int Ligne1 = 0, Ligne2 = 0, LieuDit = 0, BoitePostale = 0, CodePostal = 0, Ville = 0, Pays = 0;
};

struct TColonnesContact {
    int Civilite = 0, Interlocuteur = 0, Fonction = 0, Mail = 0, Telephone = 0, Fax = 0, Portable = 0;
};

struct TColonnesClients {
    // The sheet's first line holds the titles of its columns.
    bool Entete = false;
    // The index of the first row to read (row 0 is the sheet's first line), when above the one the
    // header gives.
    int PremiereLigne = 0;
    int Code = 0, Civilite = 0, CategorieJuridique = 0, Siret = 0, TvaIntra = 0, RaisonSociale = 0, Nom = 0, Prenom = 0, Activite = 0, SiteWeb = 0,
        Telephone = 0, Fax = 0, Portable = 0, Prospect = 0;
    TColonnesAdresse Facturation, Livraison;
    std::array<TColonnesContact, 4> Contacts{};
};

// The mapping field a refusal sends the user back to.
enum class TColonneARevoir { Aucune, Code, RaisonSociale, Ligne1Facturation, CodePostalFacturation, CiviliteContact };

struct TControleColonnes {
    bool Accepte = false;
    TColonneARevoir Revoir = TColonneARevoir::Aucune;
    int Contact = 0; // from 0, for CiviliteContact
};

// The mapping checks, in order, each refusal told in its message box before anything is written;
// an unmapped code column asks whether codes are to be generated.
TControleColonnes ControlerColonnes(const TColonnesClients& Colonnes);

struct TBilanImportClients {
    QString Log;
    int Fichier = 0; // the data rows of the sheet
    int Crees = 0, MisAJour = 0, Erreurs = 0, Informations = 0, Traites = 0;
};

// Imports the rows of the sheet with that mapping, already checked, writing the log named after
// the program clock; Bilan holds the counts as they go. Avancement follows each row with the counts
// so far and the bar's position from 0 to 100. When a failure of the run itself travels on, the
// rows sent before it stay written and the summary is in the log.
void ImporterClients(const TFeuilleLue& Feuille, const TColonnesClients& Colonnes, TMdImpData& Recherches, TSStoredProc& Procedure,
    TBilanImportClients& Bilan, const std::function<void(const TBilanImportClients&, int Position)>& Avancement = {});

// "Traitement Terminé avec succès " or the count of errors found, as the end of a run says it.
QString TexteFinImportClients(int Erreurs);
