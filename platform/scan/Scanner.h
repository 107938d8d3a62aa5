#pragma once
// The scanners of the machine through SANE: their names, the one chosen, its resolution and
// colour mode, its highest resolution, and one page scanned whole into a picture. The library is
// started by the first object, so its configuration (SANE_CONFIG_DIR) is read once, and ended with
// the application (with the process when there is none).

#include <QImage>
#include <QString>
#include <QStringList>

#include <memory>

class TScanner {
public:
    TScanner();
    ~TScanner();
    TScanner(const TScanner&) = delete;
    TScanner& operator=(const TScanner&) = delete;

    // The devices' names, read again; the chosen device is let go.
    QStringList Scanners();
    // Opens the device of that name; false, with Erreur set, when it cannot be.
    bool Selectionner(const QString& Nom);
    bool Selectionne() const;

    // What the next scan asks of the chosen device.
    int DPI = 150;
    bool Couleur = true;

    // The highest resolution the chosen device offers, horizontally and vertically; 0 without one.
    int ResolutionOptiqueX() const;
    int ResolutionOptiqueY() const;

    // One page, the whole glass; false, with Erreur set, on a failure or a cancel.
    bool Numeriser(QImage& Image);
    QString Erreur;

private:
    struct Prive;
    std::unique_ptr<Prive> d_;
};
