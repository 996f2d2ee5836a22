// Usage: node render-with-pdfjs.mjs NODE-MODULES PDF SCALE PPM
// Draws the first page of a PDF file with pdf.js, at SCALE device pixels a point, into an 8-bit binary PPM file.
import { readFile, writeFile } from "node:fs/promises";
import { join } from "node:path";
import { pathToFileURL } from "node:url";

const [modules, pdfFile, scale, ppmFile] = process.argv.slice(2);
const pdfjs = await import(pathToFileURL(join(modules, "pdfjs-dist/legacy/build/pdf.mjs")));

const document = await pdfjs.getDocument({ data: new Uint8Array(await readFile(pdfFile)), verbosity: 0 }).promise;
const page = await document.getPage(1);
const viewport = page.getViewport({ scale: Number(scale) });
const canvas = document.canvasFactory.create(viewport.width, viewport.height);
await page.render({ canvasContext: canvas.context, viewport }).promise;

const { width, height } = canvas.canvas;
const rgba = canvas.context.getImageData(0, 0, width, height).data;
const ppm = Buffer.alloc(width * height * 3);
for (let pixel = 0; pixel < width * height; ++pixel) {
    // pdf.js leaves what it does not paint transparent, which shows white.
    const alpha = rgba[4 * pixel + 3] / 255;
    for (let component = 0; component < 3; ++component)
        ppm[3 * pixel + component] = Math.round(rgba[4 * pixel + component] * alpha + 255 * (1 - alpha));
}
await writeFile(ppmFile, Buffer.concat([Buffer.from(`P6\n${width} ${height}\n255\n`), ppm]));
