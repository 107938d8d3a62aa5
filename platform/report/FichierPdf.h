#pragma once
// A PDF file of ours as a paged device: what a painter draws on it goes to the file through our
// own paint engine (MoteurPdf.h). It keeps the page layout, title and setters of Qt's PDF writer, so
// that whatever takes a PDF writer or any paged device takes it; its pixels are layout pixels, 96
// to the inch.

#include <QFile>
#include <QPdfWriter>

#include <memory>

class TMoteurPdf;

class TFichierPdf : public QPdfWriter {
public:
    // The file is written when the painter ends; on a device, from where it stands.
    explicit TFichierPdf(const QString& Chemin);
    explicit TFichierPdf(QIODevice* Sortie);
    ~TFichierPdf() override;

    bool newPage() override;

protected:
    QPaintEngine* paintEngine() const override;

private:
    QSizeF PagePoints() const;

    std::unique_ptr<QFile> fichier_;
    QIODevice* sortie_;
    std::unique_ptr<TMoteurPdf> moteur_;
};
