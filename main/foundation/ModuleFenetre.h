#pragma once
// A data module a window owns and shows to the rest of the program through the module's global
// while the window is open: the global points at it from the window's construction, and gets back
// what it pointed at before when the window goes, unless another window has taken it since. The
// window, the module's parent, frees the module after its own members.

#include <QObject>

template <class T> class TModuleFenetre {
public:
    TModuleFenetre(T*& Globale, QObject* Fenetre)
        : globale_(Globale)
        , module_(new T(Fenetre))
        , precedent_(Globale)
    {
        Globale = module_;
    }
    ~TModuleFenetre()
    {
        if (globale_ == module_)
            globale_ = precedent_;
    }
    TModuleFenetre(const TModuleFenetre&) = delete;
    TModuleFenetre& operator=(const TModuleFenetre&) = delete;

    T* operator->() const { return module_; }
    T& operator*() const { return *module_; }

private:
    T*& globale_;
    T* const module_;
    T* const precedent_;
};
