#pragma once
// What the article data module reaches of the article windows while they are
// open. The windows register themselves with the data module when they open and
// leave when they close; the data module speaks to none of them when it is
// absent, and never includes a widget.

#include <QString>

// The article card.
class TVueFicheArticle {
public:
    virtual ~TVueFicheArticle() = default;
    // The text of the code box, as typed.
    virtual QString CodeSaisi() const = 0;
    // The initial stock quantity typed, 0 when none is a number.
    virtual double QuantiteInitiale() const = 0;
    // The personal-services unit the article had when the card opened.
    virtual int UniteOuverture() const = 0;
    // Shows the page and gives the focus to the control of that name.
    virtual void Montrer(int Page, const QString& Controle) = 0;
    // The save goes on after a refused check: the card stays open.
    virtual void AnnulerResultat() = 0;
    // The controls that depend on the article's type and stock flag.
    virtual void MajControlesType() = 0;
    // The tariff navigation and the buttons that act on the current tariff.
    virtual void MajBoutonsTarifs() = 0;
    // The personal-services activity box and its help button.
    virtual void ActiviteModifiable(bool Modifiable) = 0;
};

// The tariff window.
class TVueTarif {
public:
    virtual ~TVueTarif() = default;
    virtual void Montrer(const QString& Controle) = 0;
    virtual void CouleurMargeNette(bool Positive) = 0;
    virtual void ForfaitModifiable(bool Modifiable) = 0;
};

// The article list.
class TVueListeArticles {
public:
    virtual ~TVueListeArticles() = default;
    virtual void MajBoutonsNavigation() = 0;
    virtual void ActiverBoutons() = 0;
};
