#pragma once
// The preview window of a prepared report, shared by the preview of sales documents and that of
// the other editions: the pages, the page and zoom buttons with the caption
// "Prévisualisation - page n/m", the print of the prepared pages on a chosen printer, Escape to
// close. What the PDF button does is each window's own.
//
// The window borrows the report: it must stay alive and keep its pages while the window lives.

#include <QDialog>

class QPrintPreviewWidget;
class QPushButton;
class TQuickRep;

class TFrmApercu : public QDialog {
    Q_OBJECT
public:
    TFrmApercu(const QString& Nom, const TQuickRep& Rapport, QWidget* parent = nullptr);

    // Shows the pages of the report's last preparation, maximised and modal, until it is closed.
    void Montrer();

    QPrintPreviewWidget* QRPreview;
    QPushButton* BtPremier;
    QPushButton* BtPrec;
    QPushButton* BtSuiv;
    QPushButton* BtDernier;
    QPushButton* BtnPdf;
    QPushButton* BtnImprimer;
    QPushButton* BtZoomMoins;
    QPushButton* BtZoomPlus;
    QPushButton* AdvGlowButton6;
    QPushButton* BtZoom100;
    QPushButton* AdvGlowButton12;
    QPushButton* BtnQuitter;

    int Page() const { return page_; }
    int Zoom() const { return zoom_; }

    void BtPremierClick() { AllerPage(1); }
    void BtPrecClick() { AllerPage(page_ - 1); }
    void BtSuivClick() { AllerPage(page_ + 1); }
    void BtDernierClick();
    void BtZoomMoinsClick() { Zoomer(zoom_ - 10); }
    void BtZoomPlusClick() { Zoomer(zoom_ + 10); }
    void BtZoom100Click() { Zoomer(100); }
    // Fit the whole page, fit the page's width.
    void AdvGlowButton6Click();
    void AdvGlowButton12Click();
    void BtnImprimerClick();
    void BtnQuitterClick() { reject(); }
    virtual void BtnPDFClick() = 0;

protected:
    const TQuickRep& Rapport;

    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void AllerPage(int Page);
    void Zoomer(int Pourcent);
    void ZoomAjuste();
    void MajBoutonsPage();
    void MajBoutonsZoom();

    int page_ = 1;
    int zoom_ = 100;
};
