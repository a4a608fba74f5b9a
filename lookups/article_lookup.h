// The article look-up: the modal window `WinBRcue1` listing the articles,
// through which a caller chooses one.
//
// The list opens on the article whose code begins with the code given (or on
// the article stored first when there is none), shows code, description,
// price and stock, and is sorted by code or by description through a click
// on those two headers. The search box moves the list as the user types, in
// the order shown; "Localizar" finds the next article whose description holds
// the box's text. A double-click or Enter on the list picks the selected
// article: its code goes into the caller's key control and its description
// into the caller's text control, each only when the caller's form has a
// control of that name. The table is only read, never locked; it stays open
// afterwards, in the order last chosen and on the article picked.
#pragma once

#include <string>
#include <string_view>

#include "common/program.h"

namespace dz {

// Opens the look-up and returns once it is closed: the code picked as stored
// (30 characters, trailing blanks kept), or "" when the window was closed
// without a pick or the articles could not be opened.
std::string BR_ART1(Program& p, std::string_view code = "", std::string_view caller_form = "",
                    std::string_view key_control = "", std::string_view text_control = "");

// The search box changed: the list moves to the first article whose key in
// the order shown begins with the box's text, or else to the next greater
// key; past every key it shows its first page.
void BUS_KVRCODART(Program& p);

// "Localizar": the next article after the selected one, in the order shown
// and wrapping once round the table, whose description holds the box's text
// (trailing blanks dropped, letter case ignored). None: a stop box. An empty
// text does nothing.
void LOCALIZAR_ART(Program& p);

// The pick: the caller's optional controls written from the selected article,
// the window closed; returns the article's code as stored (blank for an empty
// list).
std::string TERMINAR_BR_ART1(Program& p, std::string_view caller_form,
                             std::string_view key_control, std::string_view text_control);

// The description of the first article whose code begins with the code, as
// stored, or "Codigo no dado de alta". The caller's current work area is
// selected again afterwards.
std::string MOSTRAR_NOMART(Program& p, std::string_view code);

}  // namespace dz
