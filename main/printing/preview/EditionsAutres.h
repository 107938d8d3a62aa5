#pragma once
// The editions that are not sales documents, by their edition code: the name of each one's PDF
// file in the results folder and the layout that renders it. The codes and names are fixed here;
// the layouts are set by their own folders, code by code, as they are built.

#include <QDate>
#include <QObject>
#include <QString>

#include <array>
#include <functional>
#include <stdexcept>

class TQuickRep;

// The selection values an edition was built from, as the preview received them.
struct TValeursEdition {
    QString Code, Reference;
    // The title the user typed for the edition, when it asks one.
    QString Titre;
    QDate DateDebut, DateFin;
    bool Debours = false;
    std::array<double, 6> Montants{};
    std::array<double, 5> Balance{};
    std::array<double, 2> GrandLivre{};
    QString CliCode, RaisonSociale;
    bool EnAttente = false;
    double Solde = 0;
    double TotalRecettes = 0, TotalDepenses = 0, SoldeFinal = 0;
    // The data module the edition prints from (articles, customers, treasury), kept open by the
    // window that asked for the edition; none for the editions that read the base module.
    QObject* Module = nullptr;
};

// Creates the edition's PDF layout from the values, calls Exporter with its report, and frees the
// layout.
using TConstruireEditionPDF
    = std::function<void(const TValeursEdition& Valeurs, bool NoirEtBlanc, const std::function<void(TQuickRep& Rapport)>& Exporter)>;

struct TEditionAutre {
    QString Code;
    std::function<QString(const TValeursEdition& Valeurs)> NomFichier;
    // Replaced at each export, whatever REPLACE_FICHIER says.
    bool NomFixe = false;
    // The layout shown in the preview is exported as it is (the caller keeps it alive).
    bool LayoutAffiche = false;
    // Empty while the edition's layout is not built.
    TConstruireEditionPDF Construire;

    bool Exportable() const { return LayoutAffiche || Construire != nullptr; }
};

// The row of the code, null for a code outside the table.
const TEditionAutre* EditionAutre(const QString& Code);
// The module of the values as a T, which the edition of that code prints from: a module of
// another kind, or none, is a fault of the caller.
template <class T> T& ModuleEdition(const TValeursEdition& Valeurs);

// Gives the code its layout; false for a code outside the table.
bool DefinirConstructionPDF(const QString& Code, TConstruireEditionPDF Construire);

// The file of the edition in the folder (ending with its separator): its name, made safe, and for
// a name that is not fixed the first free one "(n)" unless REPLACE_FICHIER is on.
QString NomFichierEdition(const TEditionAutre& Edition, const TValeursEdition& Valeurs, const QString& Dossier);

template <class T> T& ModuleEdition(const TValeursEdition& Valeurs)
{
    T* module = qobject_cast<T*>(Valeurs.Module);
    if (module == nullptr)
        throw std::logic_error("Le module de l'édition " + Valeurs.Code.toStdString() + " n'est pas ouvert");
    return *module;
}
