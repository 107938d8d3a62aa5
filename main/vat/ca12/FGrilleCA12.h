#pragma once
// The boxes of the CA12 form laid out in a scrolling grid, bound to a CA12 record: a caption per
// row, then an edit for each field the window lets the user type, or its amount shown, which a
// click may explain.

#include "LignesCA12.h"

#include <QLabel>

#include <functional>
#include <stdexcept>
#include <map>

class QGridLayout;
class QScrollArea;
class TFieldBinder;

// An amount the user may click for the lines behind it.
class TMontantCA12 : public QLabel {
    Q_OBJECT
public:
    TMontantCA12(const QString& Champ, QWidget* parent);
    const QString Champ;
Q_SIGNALS:
    void Clique(const QString& Champ);

protected:
    void mousePressEvent(QMouseEvent* event) override;
};

struct TGrilleCA12 {
    QScrollArea* Zone;
    QGridLayout* Grille;
    // Where each field of the form sits in the grid: its row and column.
    std::map<QString, std::pair<int, int>> Positions;
};

struct TOptionsGrilleCA12 {
    // The rows the window shows, every one when empty.
    std::function<bool(const TLigneCA12& Ligne)> Montree;
    // The field the window binds for a field of a row, when it is another one; none for a row
    // shown without its amount.
    std::function<QString(const TLigneCA12& Ligne, const QString& Champ)> Champ;
    // The field is typed in an edit, else shown as an amount.
    std::function<bool(const QString& Champ)> Saisissable;
    // Said of each edit or amount once made.
    std::function<void(const QString& Champ, QWidget* Controle)> Creee;
};

// The edit's name the checks focus: EdCase and the box, its tax with T.
QString NomSaisieCA12(const QString& Champ);

TGrilleCA12 GrilleCA12(QWidget* Parent, TFieldBinder& Binder, const TOptionsGrilleCA12& Options);

// The titles over the boxes: the form, the VAT basis (Regime), the declaration date and the
// company (Entreprise).
struct TTitresCA12 {
    QGridLayout* Grille;
    QLabel* Regime;
    QLabel* Entreprise;
};
TTitresCA12 TitresCA12(QWidget* Parent, QWidget* DateDeclaration);

// A module of the pair the VAT returns window holds, which its windows work on.
template <class T> T& ModuleDeclaration(T* Global)
{
    if (!Global)
        throw std::logic_error("the VAT return modules are not created");
    return *Global;
}
