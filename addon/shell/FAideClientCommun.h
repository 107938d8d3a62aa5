#pragma once
// What the add-on's two client pickers share, on the base selection list: the search fields on
// the code, name, postcode and town (seven characters each, each over its column), the list
// rebuilt at every change, a click on a column title that sorts on it (descending first, then
// each way in turn), and the validation of the row under the cursor (VALIDER, Enter or a double
// click on a row; an empty list counts as a cancel).

#include "CreerFiche.h"
#include "FSelection_Aide.h"
#include "RechercheClients.h"

#include <QStringList>
#include <QVariant>

#include <functional>
#include <vector>

class DataSetModel;
class QHBoxLayout;
class QLineEdit;

class TFrmAideClientCommun : public TFrmSelection_Aide {
    Q_OBJECT
public:
    QLineEdit* EdRechCode;
    QLineEdit* EdRechRaisoc;
    QLineEdit* EdRechCP;
    QLineEdit* EdRechVille;
    // The search fields above their columns, and the room over the other columns.
    QHBoxLayout* Recherche;

    // The list again from the search fields, on its first row.
    void Rechercher();
    // The code and name of the row validated.
    QString CliCode, CliRaisoc;
    void accept() override;

protected:
    struct TColonne {
        const char* Champ;
        const char* Titre;
        int Largeur; // at 96 dots per inch, before the screen's ratio
    };
    // Base: the list's text; Colonnes: the columns shown, the name second.
    TFrmAideClientCommun(const QString& Base, const std::vector<TColonne>& Colonnes, QWidget* parent);
    // The text colour of a row of the list, its record being current; none when not set.
    std::function<QVariant()> CouleurLigne;
    // The registration choice of the list: every customer unless a dialog offers the choice.
    virtual TInscription Inscription() const { return TInscription::Tous; }
    void showEvent(QShowEvent* event) override;
    // The side menu closed gives its room to the name: its column and its search field widen,
    // the fields after it move right.
    void MenuBascule(bool Ouvert) override;

private:
    void trier(int Colonne);

    QString base_;
    QStringList champs_;
    DataSetModel* modele_;
    QString tri_;
    bool descendant_ = false;
    // The columns' widths on this screen, the name's while the menu is open.
    std::vector<int> largeurs_;
    bool menuFerme_ = false;
    int largeur(int Colonne) const;
};

// Runs a picker of that class modally through CreerFicheSelect: true with the code and name
// chosen; false, both untouched, otherwise. The picker frees itself once closed: its choice is
// read as it is accepted.
template <class T> bool ChoisirClient(T*& Fiche, QString& CliCode, QString& CliRaisoc)
{
    Fiche = new T;
    CreerFicheDetail::PreparerFiche(*Fiche);
    bool choisi = false;
    T* const fiche = Fiche;
    QObject::connect(fiche, &QDialog::accepted, fiche, [&choisi, &CliCode, &CliRaisoc, fiche] {
        choisi = true;
        CliCode = fiche->CliCode;
        CliRaisoc = fiche->CliRaisoc;
    });
    CreerFicheSelect(Fiche);
    Fiche = nullptr;
    return choisi;
}
