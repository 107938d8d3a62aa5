#pragma once
// A band report: the page, the dataset it runs over, its bands with their components, and the
// pages of its last preparation.
//
// A layout builds its bands (AjouterBande) and their components (TQRBand::Ajouter) once, then
// finds a component by its name while it exists (Composant) and may destroy it for the report's
// life (Supprimer). Every preparation is a new pass:
// 1. the report's BeforePrint runs (it may change any band, component or page value);
// 2. the first page begins: the page header (unless FirstPageHeader is off), then the column
//    header;
// 3. the dataset is read from its first record: for each one, the group header when a group
//    starts, the detail, the group footer when the group ends there; an inactive or empty
//    dataset, or none, has no record. Groups nest in the order their headers were added (the
//    first the outermost), the n-th group footer closing the n-th header's group: a change of an
//    outer group's value starts the groups inside it again;
// 4. the summary, then the page footer of the last page (unless LastPageFooter is off).
// Each band prints with its child bands right after it. A band that does not fit in what is left
// above the page footer goes to the next page, which begins with the page header and the column
// header; a band taller than a page prints at the top of one and runs over. Room is kept at the
// foot of every page for the page footer, as high as the footer was when the page began. Without
// any record and without PrintIfEmpty the pass prints no page at all.
//
// A handler may destroy components and bands during a pass, but not the band being printed, nor
// anything of its band from a data text's OnPrint. Errors raised by a handler, a dataset or a
// field end the pass and reach its caller; the pages of the previous pass are gone then.

#include "Bande.h"
#include "Page.h"
#include "Releve.h"

#include <QFont>
#include <QPageLayout>
#include <QSizeF>
#include <QString>

#include <functional>
#include <memory>
#include <stdexcept>
#include <vector>

class TDataSet;

class TQuickRep {
public:
    TQuickRep();
    TQuickRep(const TQuickRep&) = delete;
    TQuickRep& operator=(const TQuickRep&) = delete;
    ~TQuickRep();

    // A4 paper; the margins in millimetres.
    QPageLayout::Orientation Orientation = QPageLayout::Portrait;
    double TopMargin = 10;
    double BottomMargin = 10;
    double LeftMargin = 10;
    double RightMargin = 10;
    // Names the print job and the PDF file's title.
    QString ReportTitle;
    // The font of each component added from now on.
    QFont Font{QStringLiteral("Tahoma"), 10};

    TDataSet* DataSet = nullptr;
    bool PrintIfEmpty = true;
    bool FirstPageHeader = true;
    bool LastPageFooter = true;
    // Some page prints the pages' total: it is counted by a pass of its own before the one that
    // prints it.
    bool TotalPages = true;
    std::function<void(TQuickRep& Sender)> BeforePrint;

    // A band of that kind under that name; a report holds one band of each kind but child bands
    // and group headers and footers (a second one, or a name already used, is an error:
    // std::invalid_argument).
    TQRBand& AjouterBande(TQRBandType Type, const QString& Nom);
    // A child band printed right after Parent, after its earlier child bands.
    TQRBand& AjouterBandeEnfant(TQRBand& Parent, const QString& Nom);
    const std::vector<std::unique_ptr<TQRBand>>& Bandes() const { return bandes_; }
    TQRBand* Bande(const QString& Nom) const;
    TQRBand* Bande(TQRBandType Type) const; // not for child bands

    // The component of that name while it exists, null otherwise; one of another class is an
    // error (std::logic_error).
    template <class T> T* Composant(const QString& Nom) const;
    bool Existe(const QString& Nom) const;
    // Destroys the component, or the band with its components and its child bands; nothing when
    // no such name exists.
    void Supprimer(const QString& Nom);

    // The paper's width and height in millimetres, by the orientation.
    QSizeF TaillePapier() const;
    // The width of the bands, in layout pixels: the paper's less the left and right margins.
    double LargeurBandes() const;

    // A new pass (above), whose pages replace those of the last one.
    void Preparer();
    // The pages a preparation would print now: a pass that runs every handler as one does but
    // draws nothing; the pages and the snapshot of the last preparation stay as they were.
    int CompterPages();
    const std::vector<TPageImprimee>& Pages() const { return pages_; }
    int NombrePages() const { return int(pages_.size()); }
    // What the last pass printed, when the snapshot is kept (GarderReleve).
    const TReleve& Releve() const { return releve_; }

private:
    friend class TQRBand;
    TQRPrintable* Trouver(const QString& Nom) const;
    void VerifierNomLibre(const QString& Nom) const;

    std::vector<std::unique_ptr<TQRBand>> bandes_;
    std::vector<TPageImprimee> pages_;
    TReleve releve_;
};

template <class T> T* TQuickRep::Composant(const QString& Nom) const
{
    TQRPrintable* trouve = Trouver(Nom);
    if (trouve == nullptr)
        return nullptr;
    T* converti = dynamic_cast<T*>(trouve);
    if (converti == nullptr)
        throw std::logic_error(("Le composant " + Nom + " n'est pas du type demandé").toStdString());
    return converti;
}
