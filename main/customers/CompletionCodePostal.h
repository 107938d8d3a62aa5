#pragma once
// The completion of a postal address's postcode and town from the postcode table CODE_POSTAUX, as
// the customer card and the quick customer entry of a sales document use it: leaving a postcode
// or a town edit looks the other up (one match fills it, several open a list in place of the
// edit, none asks for confirmation) unless the address is forced or already resolved. The typed
// texts reach the lookups as bound values only.

#include <QList>
#include <QObject>
#include <QString>

#include <array>
#include <functional>

class QCheckBox;
class QComboBox;
class QGridLayout;
class QLineEdit;
class QWidget;
class TDataSet;
class TFieldBinder;
class TSQuery;

// The lookups of an address: the search by postcode, and the rows offered in the town list and in
// the postcode list.
struct TRequetesCodePostal {
    TSQuery* Recherche;
    TSQuery* Villes;
    TSQuery* CodesPostaux;
};

// The names of the postcode edit and list, the town edit and list, and the force box (none when
// null).
using TNomsAdresse = std::array<const char*, 5>;

class TCompletionCodePostal : public QObject {
public:
    // The screen's way of running a reaction (its command wrapper), and whether it still reacts
    // (a closing screen looks nothing up).
    using TCommande = std::function<void(const std::function<void()>&)>;

    TDataSet* Ligne = nullptr;
    QString ColonneCP, ColonneVille;
    QLineEdit* EdCP = nullptr;
    QComboBox* ListeCP = nullptr;
    QLineEdit* EdVille = nullptr;
    QComboBox* ListeVille = nullptr;
    QCheckBox* Forcer = nullptr;
    // The controls that a choice of "Adresse principale" or an unknown address disables.
    QList<QWidget*> Controles;
    // Whether the postcode and town were matched by the last lookup: no lookup then when the edits
    // are left, until one of them is typed into again.
    bool Resolu = false;
    // The town edit takes the focus once a postcode gave its single town.
    bool FocusVilleTrouvee = false;
    // When set, a town left as this gives is not looked up (the town stored before the entry).
    std::function<QString()> VilleEnregistree;

    bool Forcee() const;

    // Makes the controls on the binder's row (the force box bound to ColonneForcee, unbound when
    // empty) and gives them laid out, each edit above its list.
    QGridLayout* Preparer(TFieldBinder* Binder, QWidget* Parent, const QString& CP, const QString& Ville, const TNomsAdresse& Noms,
        const QString& ColonneForcee, const TRequetesCodePostal& Requetes, TCommande Commande, std::function<bool()> Actif);

    // The edits shown and the lists hidden.
    void MontrerEdits();

    void QuitterCP();
    void QuitterVille();
    void QuitterListeCP();
    void QuitterListeVille();

protected:
    bool eventFilter(QObject* Objet, QEvent* Event) override;

private:
    void Ecrire(const QString& Colonne, const QString& Valeur);
    // Several matches: the list in place of the edit, to choose from.
    void Proposer(TSQuery& Requete, const QString& Colonne, const QString& Texte, QLineEdit* Edit, QComboBox* Liste);

    TRequetesCodePostal requetes_{};
    TCommande commande_;
    std::function<bool()> actif_;
};
