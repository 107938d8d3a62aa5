#pragma once
// The copy steps of the import of a Brio database: for each, its source table, the procedure that
// stores a row, what the wait window shows, the label of its error box and the parameters it
// passes, in the order the run takes them, group by group.

#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

class TDataSet;
class TParams;

enum class TTypeImport { Texte, Entier, Nombre, Date, Blob };

struct TParamImport {
    QString Nom;
    TTypeImport Type = TTypeImport::Texte;
};

// What LblNbEnreg shows during a step: the rows done of the count, nothing, or what the previous
// step left.
enum class TCompteurImport { Lignes, Efface, Garde };

enum class TGroupeImport { Parametrage, Articles, Clients, Fournisseurs, Factures, DOzevezu, Compta };

struct TEtapeImport {
    TGroupeImport Groupe;
    QString Table;
    QString Procedure;
    QString Legende; // what LblImportEnCours shows
    QString Libelle; // names the table in the error box
    bool SansEspace = false; // the label runs into the dash of the error box
    bool PremiereLigne = false; // a single-row table: only its first row is copied
    std::vector<TParamImport> Parametres;
    // Source columns the step can do without (older Brio databases lack them, or the step does not
    // read them): they take the empty value of their type, unless the step's own rule gives another.
    QStringList Optionnelles;
    // Values that are not a plain copy of the same-named column, set after the plain copy.
    std::function<void(const TDataSet& Source, TParams& Parametres)> Speciaux;
    // Runs once the source is open, before its first row is looked at.
    std::function<void(const TDataSet& Source)> AvantCopie;
    TCompteurImport Compteur = TCompteurImport::Lignes;
    bool Insertion = false; // the row goes in by an insert into Procedure, a table, not a procedure
    QString Filtre = {}; // a line after "Select * from" and the table: only those rows are copied
    // Runs once the last row is copied, before the bar advances.
    std::function<void()> Fin = {};
};

// "NOM, NOM:i, NOM:n, NOM:d, NOM:b": the parameters in order, unmarked ones as text.
std::vector<TParamImport> ListeParametres(const char* Texte);

// The source column's text, empty when the source lacks the column.
QString TexteSource(const TDataSet& Source, const char* Colonne);

// ENTITE_RAISOC takes the imported company's name.
void NommerEntite(const TDataSet& Source, TParams& Parametres);

// The steps of the suppliers, documents, online payments and accounting, after the customers'.
void AjouterEtapesDocuments(std::vector<TEtapeImport>& Etapes);

// Every step, in the order of the run.
const std::vector<TEtapeImport>& EtapesImport();

// The steps of one group, in order.
std::vector<const TEtapeImport*> EtapesDuGroupe(TGroupeImport Groupe);
