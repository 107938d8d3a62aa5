/*
 * Builds the preview window around a Qt print preview widget and drives it. Page moves go through
 * AllerPage and fixed zooms through Zoomer, which update the window's own state, the widget and
 * the buttons together; the two fit buttons let the widget choose a zoom and then read it back.
 * The page count is asked of the report each time it is needed, so the window may be built before
 * the report is prepared, provided the pages are ready when Montrer is called.
 */
#include "FApercu.h"

#include "Apercu.h"
#include "BoutonVerre.h"
#include "ImprimanteCourante.h"
#include "QuickRep.h"
#include "UClassesParam.h"
#include "UPaiCom1Fiche.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPrintDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QPushButton>
#include <QVBoxLayout>

#include <cmath>

TFrmApercu::TFrmApercu(const QString& Nom, const TQuickRep& Rapport, QWidget* parent)
    : QDialog(parent)
    , Rapport(Rapport)
{
    setObjectName(Nom);
    setWindowTitle(QStringLiteral("Prévisualisation"));
    auto* colonne = new QVBoxLayout(this);
    auto* barre = new QHBoxLayout;
    // Short captions: the toolbar fits the smallest screens, the hint says the whole.
    const struct {
        QPushButton* TFrmApercu::*bouton;
        const char* nom;
        const char* legende;
        const char* bulle;
        void (TFrmApercu::*action)();
    } boutons[] = {
        {&TFrmApercu::BtPremier, "BtPremier", "|<", "Première page", &TFrmApercu::BtPremierClick},
        {&TFrmApercu::BtPrec, "BtPrec", "<", "Page précédente", &TFrmApercu::BtPrecClick},
        {&TFrmApercu::BtSuiv, "BtSuiv", ">", "Page suivante", &TFrmApercu::BtSuivClick},
        {&TFrmApercu::BtDernier, "BtDernier", ">|", "Dernière page", &TFrmApercu::BtDernierClick},
        {&TFrmApercu::BtnPdf, "BtnPdf", "PDF", "Exporter au format PDF", &TFrmApercu::BtnPDFClick},
        {&TFrmApercu::BtnImprimer, "BtnImprimer", "Imprimer", "Imprimer le document", &TFrmApercu::BtnImprimerClick},
        {&TFrmApercu::BtZoomMoins, "BtZoomMoins", "-", "Zoom moins", &TFrmApercu::BtZoomMoinsClick},
        {&TFrmApercu::BtZoomPlus, "BtZoomPlus", "+", "Zoom plus", &TFrmApercu::BtZoomPlusClick},
        {&TFrmApercu::AdvGlowButton6, "AdvGlowButton6", "Page", "Ajuster à l'écran", &TFrmApercu::AdvGlowButton6Click},
        {&TFrmApercu::BtZoom100, "BtZoom100", "100%", "Vue 100%", &TFrmApercu::BtZoom100Click},
        {&TFrmApercu::AdvGlowButton12, "AdvGlowButton12", "Largeur", "Plein écran", &TFrmApercu::AdvGlowButton12Click},
        {&TFrmApercu::BtnQuitter, "BtnQuitter", "Fermer", "Fermer la fenêtre", &TFrmApercu::BtnQuitterClick},
    };
    for (const auto& b : boutons) {
        QPushButton* bouton
            = BoutonVerre(this, QLatin1String(b.nom), QString::fromUtf8(b.legende), GrisRepos, GrisSurvol, QString::fromUtf8(b.bulle));
        bouton->setMinimumSize(40, 32);
        barre->addWidget(bouton);
        // BtnPDFClick is pure virtual, but a call through its member pointer still dispatches on
        // the object, so the click reaches the export of the derived window.
        connect(bouton, &QPushButton::clicked, this, b.action);
        // MajBoutonsPage and MajBoutonsZoom use these members without a null check, so a button
        // they touch must keep its row in the table.
        this->*b.bouton = bouton;
    }
    barre->addStretch(1);
    colonne->addLayout(barre);

    QRPreview = new QPrintPreviewWidget(this);
    QRPreview->setObjectName(QStringLiteral("QRPreview"));
    QRPreview->setViewMode(QPrintPreviewWidget::SinglePageView);
    RelierApercu(*QRPreview, Rapport);
    colonne->addWidget(QRPreview, 1);
}

void TFrmApercu::Montrer()
{
    // The widget redraws first, so that the page and zoom set next apply to the report's present
    // pages.
    QRPreview->updatePreview();
    AllerPage(1);
    Zoomer(100);
    setWindowState(windowState() | Qt::WindowMaximized);
    exec();
}

void TFrmApercu::showEvent(QShowEvent* event)
{
    MajBoutonsPage();
    MajBoutonsZoom();
    AfficherHint(this, ParamGeneraux->WAppBulleAide());
    QDialog::showEvent(event);
}

void TFrmApercu::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape) {
        BtnQuitterClick();
        return;
    }
    QDialog::keyPressEvent(event);
}

void TFrmApercu::BtDernierClick()
{
    AllerPage(Rapport.NombrePages());
}

void TFrmApercu::AdvGlowButton6Click()
{
    QRPreview->fitInView();
    ZoomAjuste();
}

void TFrmApercu::AdvGlowButton12Click()
{
    QRPreview->fitToWidth();
    ZoomAjuste();
}

void TFrmApercu::AllerPage(int Page)
{
    // On a 5-page report a request for 6 gives 5 and one for 0 gives 1. The inner max keeps the
    // upper bound at 1 when the report has no page, because std::clamp is undefined if its upper
    // bound is below the lower one.
    page_ = std::clamp(Page, 1, std::max(Rapport.NombrePages(), 1));
    QRPreview->setCurrentPage(page_);
    MajBoutonsPage();
}

void TFrmApercu::Zoomer(int Pourcent)
{
    zoom_ = Pourcent;
    QRPreview->setZoomFactor(zoom_ / 100.0);
    MajBoutonsZoom();
}

// The steps of the zoom buttons go on from the zoom that fitting chose.
void TFrmApercu::ZoomAjuste()
{
    // Kept as a whole percentage: a fitted factor of 0.734 becomes 73, and the next click on "+"
    // asks for 83.
    zoom_ = int(std::lround(QRPreview->zoomFactor() * 100));
    MajBoutonsZoom();
}

void TFrmApercu::MajBoutonsPage()
{
    const int pages = Rapport.NombrePages();
    BtPremier->setEnabled(page_ > 1);
    BtPrec->setEnabled(page_ > 1);
    // With no page at all, page_ is 1 and pages is 0, so the four page buttons are off.
    BtSuiv->setEnabled(page_ < pages);
    BtDernier->setEnabled(page_ < pages);
    setWindowTitle(QStringLiteral("Prévisualisation - page ") + QString::number(page_) + QLatin1Char('/') + QString::number(pages));
}

void TFrmApercu::MajBoutonsZoom()
{
    // With steps of 10, these limits keep the buttons between 10 and 200: at 20 one more step down
    // gives 10, where "-" goes off, and at 190 one more step up gives 200, where "+" goes off.
    BtZoomMoins->setEnabled(zoom_ >= 20);
    BtZoomPlus->setEnabled(zoom_ <= 190);
}

void TFrmApercu::BtnImprimerClick()
{
    const int pages = Rapport.NombrePages();
    QPrinter& imprimante = ImprimanteCourante();
    // This is the program's shared printer, not a copy: the dialog writes the chosen printer and
    // page range into it, and the range is read back from it below.
    imprimante.setFromTo(1, pages);
    QPrintDialog dialogue(&imprimante, this);
    dialogue.setObjectName(QStringLiteral("PrintDialog1"));
    dialogue.setMinMax(1, pages);
    dialogue.setOption(QAbstractPrintDialog::PrintPageRange, true);
    if (dialogue.exec() != QDialog::Accepted)
        return;
    if (dialogue.printRange() == QAbstractPrintDialog::PageRange)
        ImprimerPagesPreparees(Rapport, imprimante.fromPage(), imprimante.toPage());
    else
        ImprimerPagesPreparees(Rapport, 1, pages);
}
