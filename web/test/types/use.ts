// SPDX-License-Identifier: MIT
// A host's use of the element, as the declarations must let it compile under --strict.
import { ZirvRulerElement, type ZirvTabStop } from "../../zirv-ruler.js";

const ruler = document.createElement("zirv-ruler");
const found = document.querySelector("zirv-ruler");
if (found) found.units = "inch";
const scrolled: number = ruler.scroll + 1;
console.log(scrolled);
const same: ZirvRulerElement = ruler;
ruler.units = "cm";
ruler.scroll = 12;
ruler.indents = { firstIndent: 18, leftIndent: 0, rightIndent: 0 };
const stops: ZirvTabStop[] = ruler.tabStops;
stops.push({ position: 72, style: "decimal" });
ruler.tabStops = stops;
ruler.addEventListener("tabmoving", (e) => console.log(e.detail.index + e.detail.position));
ruler.addEventListener("indentdblclick", (e) => console.log(e.detail.marker.toUpperCase()));
ruler.addEventListener("indentschange", (e) => console.log(e.detail.firstIndent));
ruler.ready.then(() => console.log(same.positionToX(72) + ruler.currentItem));
