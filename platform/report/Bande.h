#pragma once
// A band of a report: a strip as wide as the page's printable width that prints, at its place
// in the page, the components it holds, in the order they were added (a later one prints over an
// earlier one).
//
// What prints each band, and when, is the report's (QuickRep.h). A band prints as high as its
// Height, taller by as much as its most stretched rich text grows. Its before-print handler runs each
// time just before it prints, and may change the band, its components, its height, or disable it
// (a disabled band does not print and takes no room).

#include "Composant.h"

#include <QColor>
#include <QString>

#include <functional>
#include <memory>
#include <vector>

class TQuickRep;

enum TQRBandType {
    rbPageHeader, // top of each page (of the first one too when the report says so)
    rbColumnHeader, // under the page header, on every page
    rbGroupHeader, // before the first record of each group
    rbDetail, // once per record of the report's dataset
    rbGroupFooter, // after the last record of each group
    rbSummary, // once, after the last record
    rbPageFooter, // foot of each page (of the last one too when the report says so)
    rbChild // right after its parent band, each time the parent prints
};

class TQRBand {
public:
    TQRBand(const TQRBand&) = delete;
    TQRBand& operator=(const TQRBand&) = delete;
    ~TQRBand();

    const QString& Name() const { return nom_; }
    TQRBandType BandType() const { return type_; }
    TQRBand* ParentBand() const { return parent_; } // for a child band
    TQuickRep& Rapport() const { return rapport_; }
    double Width() const; // the report's printable width

    int Height = 0;
    bool Enabled = true;
    QColor Color; // fills the band; invalid: nothing
    TQRFrame Frame;
    // The band and its child bands print on one page: when they do not fit together in what is
    // left of the page, they all go to the next one. Without it each goes alone.
    bool KeepTogether = false;
    // A summary printed at the foot of the last page, just above the page footer.
    bool AlignToBottom = false;
    // The band begins a page: when something printed already under the headers of the page, it
    // goes to the next one.
    bool ForceNewPage = false;
    // A group header printed again under the page's headers on each page that its group goes on
    // to (its before-print handler and its child bands with it).
    bool ReprintOnNewPage = false;
    // A group header: the field of the report's dataset whose display text, when it changes from
    // one record to the next, ends a group and starts another.
    QString Expression;
    std::function<void(TQRBand& Sender)> BeforePrint;

    // A new component under that name (unique in the report: another one is an error,
    // std::invalid_argument).
    template <class T> T& Ajouter(const QString& Nom);
    const std::vector<std::unique_ptr<TQRPrintable>>& Composants() const { return composants_; }

private:
    friend class TQuickRep;
    TQRBand(TQuickRep& Rapport, const QString& Nom, TQRBandType Type, TQRBand* Parent);
    void VerifierNomLibre(const QString& Nom) const;
    // Destroys the component when it is the band's; true then.
    bool Retirer(const QString& Nom);

    TQuickRep& rapport_;
    QString nom_;
    TQRBandType type_;
    TQRBand* parent_;
    std::vector<std::unique_ptr<TQRPrintable>> composants_;
};

template <class T> T& TQRBand::Ajouter(const QString& Nom)
{
    VerifierNomLibre(Nom);
    auto composant = std::make_unique<T>(*this, Nom);
    T& ajoute = *composant;
    composants_.push_back(std::move(composant));
    return ajoute;
}
