// The page's audio thread: plays the band's sound, which the game's synthesiser renders on the
// main thread in blocks posted here, and sounds the side tone itself with the synthesiser's
// side-tone voice (side_tone.wasm), so that a key change is heard in the first quantum the
// audio thread renders after it arrives, however busy the main thread is.
'use strict';

// A tone begins where the side tone reaches this level, as the page measured it before.
const toneLevel = 0.2;

class VelkSound extends AudioWorkletProcessor {
  constructor(options) {
    super();
    const instance = new WebAssembly.Instance(options.processorOptions.voice, {});
    instance.exports._initialize();
    this.voice = instance.exports;
    this.blocks = [];
    this.offset = 0;  // [frames] into the first block
    this.peak = 0;    // of the band's samples played from the current block
    this.starving = false;
    this.toneOn = false;
    this.toneLoud = false;
    this.keyArrivedAt = 0;  // [frames]
    this.port.onmessage = (event) => this.receive(event.data);
  }

  receive(message) {
    if (message.block) {
      this.blocks.push(message.block);
    } else if (message.key) {
      if (message.open) this.keyArrivedAt = currentFrame;
      this.voice.velk_side_tone_change(message.open ? 1 : 0, message.atMs, message.pitchHz);
    }
  }

  // The band's next samples into out; a whole block played is reported, so that the main
  // thread renders the next one.
  playBand(out) {
    let i = 0;
    while (i < out.length && this.blocks.length > 0) {
      const block = this.blocks[0];
      const count = Math.min(out.length - i, block.length - this.offset);
      for (let j = 0; j < count; ++j) {
        const sample = block[this.offset + j];
        out[i + j] = sample;
        this.peak = Math.max(this.peak, Math.abs(sample));
      }
      i += count;
      this.offset += count;
      if (this.offset === block.length) {
        this.blocks.shift();
        this.offset = 0;
        this.port.postMessage({used: true, peak: this.peak});
        this.peak = 0;
      }
    }
    // The main thread fell behind: silence until its blocks come, the side tone going on.
    const starving = i < out.length;
    if (starving && !this.starving) this.port.postMessage({starved: true});
    this.starving = starving;
    out.fill(0, i);
  }

  // The side tone added, and where a tone begins told for measuring: when the quantum was
  // rendered (the audio thread's clock is Date's) and the frame of it where the tone's first
  // sample lies, with how many frames after its key change arrived, and where it got loud;
  // and how long it sounded.
  addSideTone(out) {
    const tone = new Float32Array(this.voice.memory.buffer, this.voice.velk_side_tone_render(out.length), out.length);
    let heard = false;
    for (let j = 0; j < out.length; ++j) {
      const level = Math.abs(tone[j]);
      out[j] += tone[j];
      if (level === 0) continue;
      heard = true;
      this.toneLast = currentFrame + j;
      if (!this.toneOn) {
        this.toneOn = true;
        this.toneFirst = currentFrame + j;
        this.port.postMessage({tone: true, renderedAtDate: Date.now(), frame: j,
                               afterArrival: currentFrame + j - this.keyArrivedAt});
      }
      if (!this.toneLoud && level > toneLevel) {
        this.toneLoud = true;
        this.port.postMessage({tone: true, loud: true, renderedAtDate: Date.now(), frame: j});
      }
    }
    // A quantum without it: the tone has ended.
    if (!heard && this.toneOn) this.port.postMessage({toneFrames: this.toneLast - this.toneFirst + 1});
    if (!heard) this.toneOn = this.toneLoud = false;
  }

  process(inputs, outputs) {
    const out = outputs[0][0];
    this.playBand(out);
    this.addSideTone(out);
    return true;
  }
}

registerProcessor('velk-sound', VelkSound);
