// Reads LaTeX that Tirak wrote with KaTeX's parser and gives back the structure it
// denotes, in the tests' bracket notation, for the tests to compare with the term.
//
// Input: one case a line, "NOTATION<TAB>LATEX", or "-<TAB>LATEX" for a LaTeX text that
// is only to be read (a protocol line, a derivation's align* block with "\\n" for its
// line breaks). Prints every case that KaTeX rejects or that reads back as another
// structure, and exits with 1 when there is one.
"use strict";
const katex = require("katex");
const readline = require("readline");

function fehler(text) {
    throw new Error(text);
}

// Digits, letters and signs of a group in \mathrm{} or \mathit{}, as one text.
function zeichen(knoten) {
    if (Array.isArray(knoten)) return knoten.map(zeichen).join("");
    if (knoten.type === "ordgroup") return zeichen(knoten.body);
    if (knoten.type === "textord" || knoten.type === "mathord" || knoten.type === "atom")
        return knoten.text;
    fehler("unerwartet in einem Wort: " + knoten.type);
}

function notation(t) {
    return t.blatt !== undefined ? t.blatt : t.art + "[" + t.teile.map(notation).join(", ") + "]";
}

class Leser {
    constructor(knoten) {
        this.k = knoten;
        this.i = 0;
    }
    da() {
        return this.i < this.k.length;
    }
    ist(text) {
        return this.da() && this.k[this.i].type === "atom" && this.k[this.i].text === text;
    }
    // sum := unary (("+" | "-") product)*
    summe() {
        const teile = [this.negation()];
        while (this.ist("+") || this.ist("-")) {
            const minus = this.k[this.i++].text === "-";
            const p = this.produkt();
            teile.push(minus ? {art: "N", teile: [p]} : p);
        }
        if (this.da()) fehler("übrig: " + this.k[this.i].type);
        return teile.length === 1 ? teile[0] : {art: "+", teile};
    }
    // unary := "-" unary | product; the sign binds weaker than a product
    negation() {
        if (this.ist("-")) {
            this.i++;
            return {art: "N", teile: [this.negation()]};
        }
        return this.produkt();
    }
    produkt() {
        const teile = [this.faktor()];
        while (this.da() && !this.ist("+") && !this.ist("-")) {
            if (this.ist("\\cdot")) this.i++;
            teile.push(this.faktor());
        }
        return teile.length === 1 ? teile[0] : {art: "*", teile};
    }
    faktor() {
        if (!this.da()) fehler("Faktor fehlt");
        const k = this.k[this.i++];
        if (k.type === "textord" && /[0-9.]/.test(k.text)) {
            // KaTeX reads 12^{x} as 1 and 2^{x}: the digits before a power are its base.
            let ziffern = k.text;
            while (this.da() && this.k[this.i].type === "textord") ziffern += this.k[this.i++].text;
            const n = this.k[this.i];
            if (n && n.type === "supsub" && n.base && n.base.type === "textord") {
                this.i++;
                return {art: "^", teile: [{blatt: ziffern + n.base.text}, gruppe(n.sup)]};
            }
            return {blatt: ziffern};
        }
        if (k.type === "op") {
            const art = {"\\sin": "S", "\\cos": "C", "\\tan": "T", "\\ln": "L"}[k.name];
            if (!art) fehler("unbekannte Funktion " + k.name);
            return {art, teile: [this.faktor()]};
        }
        return einzeln(k);
    }
}

function gruppe(knoten) {
    if (knoten.type === "ordgroup") return new Leser(knoten.body).summe();
    return new Leser([knoten]).summe();
}

// The name inside \boxed{}: KaTeX wraps it in a style and groups.
function gerahmt(k) {
    if (Array.isArray(k) && k.length === 1) return gerahmt(k[0]);
    if (k.type === "styling" || k.type === "ordgroup") return gerahmt(k.body);
    if (k.type === "font" && k.font === "mathrm") return zeichen(k.body);
    fehler("im Rahmen: " + k.type);
}

function einzeln(k) {
    switch (k.type) {
    case "mathord": return {blatt: k.text};
    case "textord":
        if (/^[0-9.]$/.test(k.text)) return {blatt: k.text};
        fehler("Zeichen " + k.text);
    case "font":
        if (k.font === "mathrm" || k.font === "mathit") return {blatt: zeichen(k.body)};
        fehler("Schrift " + k.font);
    case "ordgroup": return new Leser(k.body).summe();
    case "enclose":
        // \boxed{\mathrm{2x}}: one symbol in a frame.
        if (k.label === "\\fbox") return {blatt: gerahmt(k.body)};
        fehler("Rahmen " + k.label);
    case "leftright":
        if (k.left !== "(" || k.right !== ")") fehler("Klammern " + k.left + k.right);
        return new Leser(k.body).summe();
    case "genfrac": return {art: "/", teile: [gruppe(k.numer), gruppe(k.denom)]};
    case "sqrt": return {art: "^", teile: [gruppe(k.body), {art: "/", teile: [{blatt: "1"}, {blatt: "2"}]}]};
    case "supsub":
        if (k.sub) fehler("Index");
        return {art: "^", teile: [einzeln(k.base), gruppe(k.sup)]};
    default: fehler("unerwartet: " + k.type);
    }
}

let falsch = 0, gelesen = 0;
const zeilen = readline.createInterface({input: process.stdin, crlfDelay: Infinity});
zeilen.on("line", (zeile) => {
    if (zeile === "") return;
    const tab = zeile.indexOf("\t");
    const erwartet = zeile.slice(0, tab), latex = zeile.slice(tab + 1).replace(/\\n/g, "\n");
    ++gelesen;
    try {
        const optionen = {throwOnError: true, strict: "ignore", displayMode: true, maxSize: 1e9};
        katex.renderToString(latex, optionen);
        if (erwartet !== "-") {
            const gelesenerBaum = notation(new Leser(katex.__parse(latex, optionen)).summe());
            if (gelesenerBaum !== erwartet) fehler("gelesen als " + gelesenerBaum);
        }
    } catch (e) {
        if (++falsch <= 20) console.log(erwartet + "\t" + latex + "\n  " + e.message);
    }
});
zeilen.on("close", () => {
    console.log(gelesen + " gelesen, " + falsch + " falsch");
    process.exit(falsch === 0 && gelesen > 0 ? 0 : 1);
});
