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
};

// Every step, in the order of the run.
const std::vector<TEtapeImport>& EtapesImport();

// The steps of one group, in order.
std::vector<const TEtapeImport*> EtapesDuGroupe(TGroupeImport Groupe);
