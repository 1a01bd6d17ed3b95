#!/usr/bin/env bash
# Draws the placeholder sprites of the atlases with ImageMagick: coloured shapes with a short label.
# The output is committed; run this again only to change the placeholders.
set -euo pipefail
cd "$(dirname "$0")"
font=/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf

# icon FOLDER NAME SIZE COLOUR LABEL SHAPE
icon() {
  local folder=$1 name=$2 size=$3 colour=$4 label=$5 shape=$6
  local c=$((size / 2)) e=$((size - 3))
  local pt=$((size / 3)) fit=$((size * 14 / (10 * ${#label} + 4)))
  ((fit < pt)) && pt=$fit
  local draw offset=+0+0
  case $shape in
    circle) draw="circle $c,$c $c,2" ;;
    square) draw="roundrectangle 2,2 $e,$e 6,6" ;;
    diamond) draw="polygon $c,2 $e,$c $c,$e 2,$c" ;;
    triangle) draw="polygon $c,2 $e,$e 2,$e" offset="+0+$((size / 5))" pt=$((pt * 3 / 4)) ;;
  esac
  mkdir -p "$folder"
  convert -size "${size}x${size}" xc:none -fill "$colour" -stroke '#202020' -strokewidth 2 -draw "$draw" \
    -stroke none -fill white -font "$font" -pointsize "$pt" -gravity center -annotate "$offset" "$label" \
    -strip "PNG32:$folder/$name.png"
}

# ResourcesUI: the resource icons the icon locator asks for (plain, tap, mini and numbered variants).
for entry in Food:'#d9822b':Fd Wood:'#8b5a2b':Wd Gold:'#e0b000':Gd HardGem:'#3aa0c8':Gm ToolBox:'#6f6f80':Tb \
             Time:'#4a7bd0':Tm Potion:'#a040c0':Pt Magiclock:'#c04060':Ml SpellPoint:'#40b070':Sp; do
  IFS=: read -r name colour label <<<"$entry"
  icon ResourcesUI "$name" 48 "$colour" "$label" circle
  icon ResourcesUI "${name}Tap" 40 "$colour" "$label" diamond
  icon ResourcesUI "${name}Mini" 24 "$colour" "${label:0:1}" circle
done
for n in 0 1 2 3 4; do
  icon ResourcesUI "Food$n" 32 '#d9822b' "$n" square
  icon ResourcesUI "Wood$n" 32 '#8b5a2b' "$n" square
  icon ResourcesUI "Gold$n" 32 '#e0b000' "$n" square
done

# GamepadAtlas: button glyphs.
for entry in ButtonA:'#3c9b3c':A ButtonB:'#c83c3c':B ButtonX:'#3c6ec8':X ButtonY:'#d2b432':Y; do
  IFS=: read -r name colour label <<<"$entry"
  icon GamepadAtlas "$name" 40 "$colour" "$label" circle
done

# Objects: what the sample levels place.
icon Objects House 96 '#b05030' House square
icon Objects Tree 80 '#2f8a3a' Tree circle
icon Objects Rock 64 '#8a8a8a' Rock diamond
icon Objects Bush 48 '#4fa04f' Bush circle
icon Objects Worker 48 '#e0c090' W circle
# The worker's picture in its house's row of worker icons: active and inactive.
icon Objects WorkerIconOn 32 '#e0c090' W circle
icon Objects WorkerIconOff 32 '#808080' W circle
icon Objects Sawmill 96 '#9a6a3a' Mill square

# Objects: the stages of the level objects (prefabs/objects/): bushes and trees as stores (full,
# picked or chopped, then what is left), the farm (its site, then producing) with the steps of its
# foundation, the trader's stall, the tap spot and the worker house per stage (its stages 0 to 3).
icon Objects BushFull 48 '#4fa04f' Bush circle
icon Objects BushPicked 48 '#93c26a' Pick circle
icon Objects BushStump 32 '#7a5a3a' Stmp circle
icon Objects TreeFull 80 '#2f8a3a' Tree triangle
icon Objects TreeChopped 80 '#7aa35a' Chop triangle
icon Objects TreeStump 40 '#7a5a3a' Stump square
icon Objects FarmSite 96 '#c8b48a' Site square
icon Objects Farm 96 '#e0b840' Farm square
for n in 1 2 3 4; do
  icon Objects "FoundationStep$n" 48 '#b09070' "$n/4" square
done
icon Objects Stall 80 '#c05080' Stall square
icon Objects StallClosed 80 '#8a7a80' Shut square
icon Objects TapSpot 64 '#4a8ad0' Tap diamond
icon Objects house_0 96 '#c8906a' Hut square
icon Objects house_1 96 '#c07050' Cabin square
icon Objects house_2 96 '#b05030' House square
icon Objects house_3 96 '#903828' Manor square

# Environment: ground tiles.
icon Environment Grass 128 '#5c9e48' Grass square
icon Environment Road 64 '#b89a6a' Road square
icon Environment Water 64 '#3a78b8' Water square

# EnvironmentSkeleton: the frames of the placeholder skeleton (skeletons/Placeholder.json), a round
# figure that bobs while idle, squashes when hit and raises its arm to interact.
# pose NAME LIFT SQUASH BODY ARM
pose() {
  local name=$1 lift=$2 squash=$3 body=$4 arm=$5
  local cy=$((36 - lift)) rx=$((18 + squash)) ry=$((18 - squash))
  mkdir -p EnvironmentSkeleton
  convert -size 64x64 xc:none -fill '#00000040' -stroke none -draw "ellipse 32,58 16,4 0,360" \
    -fill "$body" -stroke '#202020' -strokewidth 2 -draw "ellipse 32,$cy $rx,$ry 0,360" \
    -draw "line $((32 + rx - 2)),$cy $arm" \
    -fill white -draw "circle 38,$((cy - 6)) 42,$((cy - 6))" -fill '#202020' -draw "circle 39,$((cy - 6)) 40,$((cy - 6))" \
    -strip "PNG32:EnvironmentSkeleton/$name.png"
}
pose Idle0 0 0 '#6fb04f' 56,40
pose Idle1 2 0 '#6fb04f' 56,38
pose Idle2 4 0 '#6fb04f' 56,36
pose Idle3 2 0 '#6fb04f' 56,38
pose Hit0 0 6 '#d05040' 56,46
pose Hit1 0 3 '#b07048' 56,44
pose Interact0 0 0 '#6fb04f' 58,14
pose Interact1 2 -2 '#6fb04f' 60,22

# The exit window's character (skeletons/ExitCharacter.json), in WindowsUI: a villager who waves
# goodbye, the hand going up and down.
# waver NAME HAND_X,HAND_Y
waver() {
  mkdir -p WindowsUI
  convert -size 120x160 xc:none -fill '#00000040' -stroke none -draw "ellipse 60,150 30,6 0,360" \
    -fill '#4a7bd0' -stroke '#202020' -strokewidth 2 -draw "roundrectangle 34,70 86,146 14,14" \
    -fill '#f0c8a0' -draw "circle 60,46 60,20" -strokewidth 5 -draw "line 84,84 $2" -strokewidth 2 \
    -fill '#202020' -draw "circle 52,42 54,42" -draw "circle 68,42 70,42" -fill none -draw "arc 50,46 70,60 20,160" \
    -strip "PNG32:WindowsUI/$1.png"
}
waver ExitWave0 108,52
waver ExitWave1 112,40
waver ExitWave2 104,30
waver ExitWave3 112,40

# The rune wall's frames (skeletons/RuneWall.json): a wall with three runes, lit one by one, red after a
# wrong stone, sunk once all three are lit.
# runewall NAME LIT RUNE_COLOUR WALL_TOP
runewall() {
  local name=$1 lit=$2 glow=$3 top=$4 i x fill
  local -a runes=()
  for i in 0 1 2; do
    x=$((24 + i * 24)) fill='#404040'
    ((i < lit)) && fill=$glow
    runes+=(-fill "$fill" -draw "circle $x,$((top + 22)) $((x + 8)),$((top + 22))")
  done
  mkdir -p EnvironmentSkeleton
  convert -size 96x72 xc:none -fill '#8a7a70' -stroke '#202020' -strokewidth 2 \
    -draw "roundrectangle 4,$top 91,69 8,8" "${runes[@]}" -strip "PNG32:EnvironmentSkeleton/$name.png"
}
runewall RuneWall0 0 '#c0a0ff' 8
runewall RuneWall1 1 '#c0a0ff' 8
runewall RuneWall2 2 '#c0a0ff' 8
runewall RuneWallWrong 3 '#e04040' 8
runewall RuneWallOpen 3 '#c0a0ff' 44

# Objects: the worker's frames for its animator clips (animations/clips/Worker*.json): a round figure
# in the clip's colour with a short label, its arm (a line) showing the pose, one picture per frame.
# The three pose children share them; each tints its renderer.
# figure NAME COLOUR LABEL LIFT ARM [LOAD]
figure() {
  local name=$1 colour=$2 label=$3 lift=$4 arm=$5 load=${6:-}
  local cy=$((36 - lift)) pt=12
  ((${#label} > 3)) && pt=9
  local extra=()
  [[ -n $load ]] && extra=(-fill '#c89040' -stroke '#202020' -strokewidth 2 -draw "rectangle 22,$((cy - 30)) 42,$((cy - 16))")
  mkdir -p Objects
  convert -size 64x64 xc:none -fill '#00000040' -stroke none -draw "ellipse 32,59 15,4 0,360" \
    -fill "$colour" -stroke '#202020' -strokewidth 2 -draw "ellipse 32,$cy 16,18 0,360" \
    -draw "line 46,$cy $arm" "${extra[@]}" \
    -stroke none -fill white -font "$font" -pointsize "$pt" -gravity center -annotate "+0+$((cy - 32))" "$label" \
    -strip "PNG32:Objects/$name.png"
}
figure WorkerIdle0 '#e0c090' Idle 0 56,46
figure WorkerIdle1 '#e0c090' Idle 1 56,44
figure WorkerWalk0 '#d0b080' Walk 3 58,30
figure WorkerWalk1 '#d0b080' Walk 0 58,48
figure WorkerCarry0 '#c0a070' Carry 2 54,20 load
figure WorkerCarry1 '#c0a070' Carry 0 54,22 load
for entry in Gather:'#6fb04f':Gth Club:'#a06040':Club Dig:'#8a7050':Dig Axe:'#b05030':Axe Build:'#d09030':Bld \
             Button:'#4a7bd0':Btn; do
  IFS=: read -r name colour label <<<"$entry"
  figure "Worker${name}0" "$colour" "$label" 2 54,8
  figure "Worker${name}1" "$colour" "$label" 0 62,50
done
figure WorkerDance0 '#c060b0' Dance 4 60,14
figure WorkerDance1 '#c060b0' Dance 0 60,56
figure WorkerGreet0 '#40b0a0' Hi 0 56,10
figure WorkerGreet1 '#40b0a0' Hi 0 62,18

# The level HUD. GameUI: the frame pictures of the game canvas (time bar, arrow, star markers, clock,
# strip and slot backgrounds, goal ticks, the attention marker). ResourcesUI: the pictures the icon
# locator names for the HUD (the captions per language, the three-slot strip background, and the
# goal icons that are no resource, such as "Farm").
hudbox() {  # hudbox FOLDER NAME WxH FILL [LABEL] [POINTS]
  local folder=$1 name=$2 size=$3 fill=$4 label=${5:-} pt=${6:-18}
  local w=${size%x*} h=${size#*x}
  mkdir -p "$folder"
  convert -size "$size" xc:none -fill "$fill" -stroke '#202020' -strokewidth 2 \
    -draw "roundrectangle 1,1 $((w - 2)),$((h - 2)) $((h / 4)),$((h / 4))" \
    -stroke none -fill white -font "$font" -pointsize "$pt" -gravity center -annotate +0+0 "$label" \
    -strip "PNG32:$folder/$name.png"
}
hudstar() {  # hudstar NAME FILL
  mkdir -p GameUI
  convert -size 48x48 xc:none -fill "$2" -stroke '#202020' -strokewidth 2 \
    -draw "polygon 24,2 30,18 46,18 33,28 38,45 24,35 10,45 15,28 2,18 18,18" -strip "PNG32:GameUI/$1.png"
}
hudbox GameUI TimeBarBack 300x24 '#3a2a1a'
hudbox GameUI TimeBarFill 300x24 '#58b848'
hudbox GameUI StripBackground 160x120 '#5a4632'
hudbox GameUI SlotBackground 150x100 '#e8d8b0'
hudbox GameUI GoalSlotBackground 150x100 '#d8c8e8'
hudbox GameUI CountBackground 70x50 '#6a4aa0'
hudstar StarGold '#f0c020'
hudstar StarGoldDull '#786840'
hudstar StarSilver '#d0d8e0'
hudstar StarSilverDull '#707880'
hudstar StarBronze '#c07838'
hudstar StarBronzeDull '#705840'
convert -size 28x34 xc:none -fill '#f04030' -stroke '#202020' -strokewidth 2 -draw "polygon 14,2 26,32 2,32" \
  -strip PNG32:GameUI/TimeArrow.png
convert -size 26x26 xc:none -fill '#f04030' -stroke '#202020' -strokewidth 2 -draw "polygon 2,2 24,13 2,24" \
  -strip PNG32:GameUI/SlotArrow.png
convert -size 72x72 xc:none -fill '#f4f0e0' -stroke '#202020' -strokewidth 3 -draw "circle 36,36 36,4" \
  -strokewidth 4 -draw "line 36,36 36,14" -draw "line 36,36 52,40" -strip PNG32:GameUI/Clock.png
convert -size 52x52 xc:none -fill '#40b040' -stroke '#202020' -strokewidth 2 -draw "circle 26,26 26,2" \
  -stroke white -strokewidth 6 -draw "polyline 13,27 22,37 39,16" -strip PNG32:GameUI/MarkComplete.png
convert -size 30x30 xc:none -fill '#f08020' -stroke '#202020' -strokewidth 2 -draw "circle 15,15 15,1" \
  -stroke none -fill white -font "$font" -pointsize 22 -gravity center -annotate +0+0 '!' -strip PNG32:GameUI/MarkNoComplete.png
convert -size 60x60 xc:none -fill '#f8d020' -stroke '#202020' -strokewidth 2 -draw "circle 30,30 30,2" \
  -stroke none -fill '#202020' -font "$font" -pointsize 40 -gravity center -annotate +0+0 '!' -strip PNG32:GameUI/GoalAttention.png
# The marker over an object whose order waits for its worker: a pin with an hourglass mark.
convert -size 40x52 xc:none -fill '#ffffff' -stroke '#202020' -strokewidth 2 -draw "circle 20,20 20,2" \
  -draw "polygon 8,30 32,30 20,50" -stroke none -fill '#3070d0' -draw "polygon 12,10 28,10 20,20 28,30 12,30 20,20" \
  -strip PNG32:GameUI/TaskMarker.png
# The red marker over an object whose order was refused.
convert -size 40x52 xc:none -fill '#e03020' -stroke '#202020' -strokewidth 2 -draw "circle 20,20 20,2" \
  -draw "polygon 8,30 32,30 20,50" -stroke none -fill white -font "$font" -pointsize 26 -gravity north \
  -annotate +0+5 '!' -strip PNG32:GameUI/TaskMarkerFailed.png
# The button over a held object that lets its worker go: a red disc with a white cross.
convert -size 56x56 xc:none -fill '#d03828' -stroke '#202020' -strokewidth 2 -draw "circle 28,28 28,2" \
  -stroke white -strokewidth 6 -draw "line 18,18 38,38" -draw "line 38,18 18,38" -strip PNG32:GameUI/CancelButton.png
# The arrow that hops over an object blocking a refused order's way, and the dots of the way's trail.
convert -size 44x56 xc:none -fill '#f0c020' -stroke '#202020' -strokewidth 2 \
  -draw "polygon 14,2 30,2 30,30 42,30 22,54 2,30 14,30" -strip PNG32:GameUI/Arrow.png
convert -size 16x16 xc:none -fill '#ffffff' -stroke '#404040' -strokewidth 2 -draw "circle 8,8 8,2" \
  -strip PNG32:GameUI/PathDot.png
for entry in en:Resources:Goals de:Vorrat:Ziele ru:Ресурсы:Цели; do
  IFS=: read -r language resources goals <<<"$entry"
  hudbox ResourcesUI "Resources_$language" 170x46 '#8b5a2b' "$resources" 20
  hudbox ResourcesUI "Goals_$language" 170x46 '#6a4aa0' "$goals" 20
done
hudbox ResourcesUI ResourcesBackground3 160x120 '#6a5038'
icon ResourcesUI Farm 48 '#e0b840' Farm square
icon ResourcesUI Rock 48 '#8a8a8a' Rock diamond  # a goal of the test levels
# Objects: level 4's obstacles and timed sources, one picture per object and stage: the ice over
# its bush, the meteor (falling, landed) and its totem, the two moles and their holes, the thorns'
# countdown, the fading rock pile, the gate that opens after a pause, the signpost, the piranha
# hole's four stages, the fallen log and its meadow, the enemy's den and the boar, and the looks of
# the restorable berry patch, well, shrine and switch patch (ready, used, growing, grown).
icon Objects Ice 64 '#a8d8f0' Ice square
icon Objects Meteor 56 '#b04020' Met circle
icon Objects MeteorLanded 64 '#803020' Met diamond
icon Objects Totem 64 '#a07040' Tot triangle
icon Objects TotemDown 48 '#705030' Tot square
icon Objects Mole 48 '#806040' Mole circle
icon Objects MoleHole 40 '#503820' Hole circle
icon Objects Thorns 56 '#507030' Thn triangle
icon Objects ThornsGrown 64 '#305020' Thn diamond
icon Objects RockPile 64 '#909090' Pile square
icon Objects RockDust 48 '#c0c0c0' Dust circle
icon Objects GateShut 64 '#7a5a3a' Gate square
icon Objects GateOpen 64 '#b09070' Open square
icon Objects SignDown 48 '#a08050' Sign triangle
icon Objects SignUp 56 '#d0b070' Sign diamond
for n in 0 1 2 3; do icon Objects "Piranha$n" 56 '#3080a0' "Pr$n" circle; done
icon Objects Log 64 '#8b5a2b' Log square
icon Objects LogCleared 40 '#c0a080' Log circle
icon Objects Meadow 96 '#70c050' Mdw square
icon Objects Den 64 '#604030' Den triangle
icon Objects Boar 48 '#a05050' Boar circle
icon Objects BoarStanding 56 '#c06060' Boar diamond
# the mill and its worker counts, the workshop, the big log, the boulder, the speed totem, the flower bed
# with its drop spot and pond, the field and its sack.
icon Objects MillSite 64 '#b09060' Site square
icon Objects Mill 72 '#c08040' Mill diamond
for n in 0 1 2 3; do icon Objects "MillCount$n" 28 '#404040' "$n" circle; done
icon Objects Workshop 72 '#7060a0' Shop square
icon Objects BigLog 80 '#8b5a2b' Log3 square
icon Objects Boulder 72 '#808080' Bldr circle
icon Objects SpeedTotem 64 '#40a0a0' Spd triangle
icon Objects SpeedTotemDown 48 '#307070' Spd square
icon Objects FlowerSprout 40 '#60b040' Fl circle
icon Objects FlowerGrowing 48 '#80c040' Fl square
icon Objects FlowerGrown 56 '#e060a0' Flwr diamond
icon Objects FlowerHarvest 52 '#c04080' Cut circle
icon Objects DropSpot 40 '#5090d0' Drop circle
icon Objects Pond 128 '#3070c0' Pond circle
icon Objects FieldSite 64 '#a09060' Site square
icon Objects Field 72 '#c0b040' Fld square
icon Objects Sack 40 '#d0b080' Sack circle
for entry in Berries:'#c03060':Bry Well:'#4070c0':Well Shrine:'#9050c0':Shr Switch:'#c0a030':Sw; do
  IFS=: read -r name colour label <<<"$entry"
  icon Objects "${name}Ready" 56 "$colour" "$label" circle
  icon Objects "${name}Used" 48 '#808080' "$label" circle
  icon Objects "${name}Growing" 48 "$colour" "${label:0:1}" square
  icon Objects "${name}Grown" 52 "$colour" "$label" square
done
# the mechanisms: the floor button, the held lever, the wheel and its sluice over the stream, the
# bridge over the river, the rune stones numbered in their order, the teleporter's pads, the gold vein.
icon Objects ButtonUp 40 '#c05050' Btn circle
icon Objects ButtonDown 36 '#803030' Btn square
icon Objects LeverUp 48 '#d08030' Lvr triangle
icon Objects LeverDown 44 '#806030' Lvr square
icon Objects WheelIdle 56 '#5080c0' Whl circle
icon Objects WheelTurning 56 '#80b0f0' Whl diamond
icon Objects SluiceShut 64 '#506070' Slc square
icon Objects SluiceOpen 56 '#90c0e0' Slc square
icon Objects BridgeRaised 64 '#6b4a2b' Up square
hudbox Objects BridgeLowered 72x120 '#a07040' Brg
hudbox Objects River 320x56 '#3070c0'
for n in 1 2 3; do icon Objects "Rune${n}Up" 44 '#7050b0' "$n" diamond; done
icon Objects RuneDown 36 '#403060' R square
icon Objects PadOpen 56 '#40c0c0' Tp circle
icon Objects PadShut 56 '#607070' Tp circle
icon Objects GoldVein 64 '#e0b000' Gold diamond
icon Objects GoldVeinHalf 56 '#c0a040' Gld diamond
icon Objects GoldVeinEmpty 48 '#808080' Gld square

# WindowsUI: the frames of the level's windows (the briefing's panel and goal slots, the buttons,
# the loading screen's bar).
hudbox WindowsUI Panel 420x300 '#e8d8b0'
hudbox WindowsUI ButtonGreen 220x80 '#4a9a4a'
hudbox WindowsUI ButtonRed 220x80 '#b04a3a'
hudbox WindowsUI BarFrame 400x28 '#3a2a1a'
hudbox WindowsUI BarFill 400x28 '#e8b030'
hudbox WindowsUI GoalSlotFrame 110x110 '#f4ead0'
# The game's logo on the main menu: its name and the ribbon under it.
hudbox WindowsUI GameLogo 340x90 '#c07830' 'Hearthvale' 44
hudbox WindowsUI LogoRibbon 260x34 '#3a6a9a' 'a village to run' 18

# ResourcesUI: the hint bubbles the icon locator names by kind and side ("GiveUp", "ErrorNoPathLeft",
# ...): a rounded panel with its tail toward the object (Up stands above it, the tail below; Left
# stands left of it, the tail on the right). atlas.json gives each its border and its pivot on the
# tail's tip. Yields, costs and missing resources are plain panels that their rows fill; the other
# kinds carry their message as a short label.
# hintbubble NAME SIDE FILL [LABEL]
hintbubble() {
  local name=$1 side=$2 fill=$3 label=${4:-}
  local w=96 h=64 t=12 size body tail
  case $side in
    Up) size=${w}x$((h + t)) body="2,2 $((w - 3)),$((h - 3))" tail="$((w / 2 - 9)),$((h - 4)) $((w / 2 + 9)),$((h - 4)) $((w / 2)),$((h + t - 1))" ;;
    Down) size=${w}x$((h + t)) body="2,$((t + 2)) $((w - 3)),$((h + t - 3))" tail="$((w / 2 - 9)),$((t + 4)) $((w / 2 + 9)),$((t + 4)) $((w / 2)),0" ;;
    Left) size=$((w + t))x$h body="2,2 $((w - 3)),$((h - 3))" tail="$((w - 4)),$((h / 2 - 9)) $((w - 4)),$((h / 2 + 9)) $((w + t - 1)),$((h / 2))" ;;
    Right) size=$((w + t))x$h body="$((t + 2)),2 $((w + t - 3)),$((h - 3))" tail="$((t + 4)),$((h / 2 - 9)) $((t + 4)),$((h / 2 + 9)) 0,$((h / 2))" ;;
  esac
  convert -size "$size" xc:none -fill "$fill" -stroke '#202020' -strokewidth 2 -draw "polygon $tail" \
    -draw "roundrectangle $body 10,10" -stroke none -draw "polygon $tail" \
    -fill '#202020' -font "$font" -pointsize 18 -gravity center -annotate +0+0 "$label" \
    -strip "PNG32:ResourcesUI/$name$side.png"
}
for side in Up Down Left Right; do
  hintbubble Give "$side" '#fffbe8'
  hintbubble Require "$side" '#f0e0c0'
  hintbubble ErrorNoResources "$side" '#f4c0b0'
  hintbubble ErrorNoFreeWorkers "$side" '#f4c0b0' 'No worker'
  hintbubble ErrorNoFreeWorkersDouble "$side" '#f4c0b0' 'Need 2'
  hintbubble ErrorNoFreeDinosaurs "$side" '#f4c0b0' 'No dino'
  hintbubble ErrorNoFreeMainHero "$side" '#f4c0b0' 'No hero'
  hintbubble ErrorNoPath "$side" '#f4c0b0' 'No path'
  hintbubble ErrorNoPathHome "$side" '#f4c0b0' 'No home'
  hintbubble ErrorNeedFood "$side" '#f4c0b0' 'Food!'
  hintbubble NeedWater "$side" '#c0d8f4' 'Water'
done

# GameUI: the bar over an object being worked on (its frame and its fill).
hudbox GameUI InteractionBarBack 120x20 '#3a2a1a'
hudbox GameUI InteractionBarFill 120x20 '#6ac04a'
# GameUI: the round bars over objects (a ring's back and its fill) and the linear bars of producing
# and tapping.
icon GameUI RoundBarBack 64 '#3a2a1a' '' circle
icon GameUI RoundBarFill 64 '#e8b030' '' circle
icon GameUI CooldownBarFill 64 '#4a90d0' '' circle
hudbox GameUI ProducingBarFill 120x20 '#e8b030'
hudbox GameUI BarCancel 36x36 '#b04a3a' X 20
# GameUI: the resource choice popup's panel and its buttons.
hudbox GameUI ChoicePanel 240x110 '#f4ead0'
hudbox GameUI ChoiceButton 80x80 '#e0c890'

# WindowsUI: the pause menu's five buttons, the music and sound state icons, the settings' slider
# and toggle parts.
hudbox WindowsUI PauseResume 64x64 '#4a9a4a' 'Go'
hudbox WindowsUI PauseSettings 64x64 '#4a6a9a' 'Set'
hudbox WindowsUI PauseRestart 64x64 '#c08a30' 'Re'
hudbox WindowsUI PauseExit 64x64 '#b04a3a' 'Ex'
hudbox WindowsUI PauseSkip 64x64 '#7a5a9a' 'Sk'
hudbox WindowsUI MusicOn 40x40 '#4a9a4a' 'M'
hudbox WindowsUI MusicOff 40x40 '#808080' 'M'
hudbox WindowsUI SoundOn 40x40 '#4a9a4a' 'S'
hudbox WindowsUI SoundOff 40x40 '#808080' 'S'
hudbox WindowsUI SliderBar 240x16 '#3a2a1a'
hudbox WindowsUI SliderKnob 28x28 '#e8b030'
hudbox WindowsUI ToggleOn 48x28 '#4a9a4a' 'on' 12
hudbox WindowsUI ToggleOff 48x28 '#808080' 'off' 12

# The player's HUD controls: the pause button, the spell bar with its buttons (each spell's bright
# and dull picture and the back behind it), the bonus slots and their parts, the booster icons.
hudbox GameUI PauseButton 80x80 '#5060a0' 'II' 30
hudbox GameUI SpellBarBack 28x260 '#2a2a40'
hudbox GameUI SpellBarFill 18x250 '#40a0e0'
hudbox GameUI SpellBarMarker 44x12 '#f0e060'
hudbox GameUI SpellButtonHit 16x16 '#ffffff'
icon GameUI SpellBackOn 86 '#f0d050' '' circle
icon GameUI SpellBackOff 86 '#707070' '' circle
hudbox GameUI SpellButtonFill 64x60 '#60c0f0'
for entry in Acceleration:'#40b0d0':Acc AdditionalResources:'#d09030':Res AdditionalWorker:'#60b050':Wrk \
             BonusResources:'#c060c0':Bns; do
  IFS=: read -r name colour label <<<"$entry"
  icon ResourcesUI "${name}SpellOn" 56 "$colour" "$label" circle
  icon ResourcesUI "${name}SpellOff" 56 '#7a7a7a' "$label" circle
  icon ResourcesUI "${name}BackOn" 86 "$colour" '' circle
  icon ResourcesUI "${name}BackOff" 86 '#5a5a5a' '' circle
done
for entry in MultifunctionalHammer:'#c08030':Ham CancelTask:'#c04040':Undo; do
  IFS=: read -r name colour label <<<"$entry"
  icon ResourcesUI "${name}On" 64 "$colour" "$label" square
  icon ResourcesUI "${name}Off" 64 '#7a7a7a' "$label" square
  icon ResourcesUI "${name}Active" 64 '#f0d040' "$label" square
done
hudbox GameUI BonusSlotCount 30x24 '#303030'
icon GameUI BonusSlotLock 32 '#505050' 'L' square
icon GameUI BonusSlotEmpty 28 '#a03030' '+' circle
icon GameUI BonusSlotTimer 64 '#f0f0f0' '' circle
hudbox GameUI BonusSlotTimerBack 40x14 '#303030'
for entry in Acceleration:'#40b0d0':Spd StartPack:'#d09030':Pack UpgradeBuildings:'#8060c0':Up; do
  IFS=: read -r name colour label <<<"$entry"
  icon ResourcesUI "$name" 72 "$colour" "$label" square
  icon ResourcesUI "${name}Off" 72 '#7a7a7a' "$label" square
done
hudbox WindowsUI BoosterSlotArrow 40x24 '#40c040' 'v' 16
hudbox WindowsUI BoosterSlotCount 30x24 '#303030'
icon WindowsUI BoosterSlotLock 32 '#505050' 'L' square
icon WindowsUI BoosterSlotEmpty 28 '#a03030' '+' circle

# GamepadAtlas: the glyphs of the actions the HUD and the windows show, bare and per pad family.
for entry in Options:'#606060':Opt Square:'#c060a0':Sq Triangle:'#40b080':Tr Reject:'#c04040':Rj \
             Accept:'#4080c0':Ok LeftTrigger:'#8060c0':LT RightTrigger:'#c08040':RT; do
  IFS=: read -r name colour label <<<"$entry"
  icon GamepadAtlas "$name" 40 "$colour" "$label" circle
  icon GamepadAtlas "${name}_XBOX" 40 "$colour" "${label:0:1}X" circle
  icon GamepadAtlas "${name}_PS" 40 "$colour" "${label:0:1}P" circle
  icon GamepadAtlas "${name}_NINTENDO" 40 "$colour" "${label:0:1}N" circle
done

# WindowsUI: the notices' panel and the rate prompt's stars, lit and unlit.
hudbox WindowsUI NoticePanel 460x340 '#f0e2bc'
for entry in StarOn:'#f0c020' StarOff:'#8a8a8a'; do
  IFS=: read -r name colour <<<"$entry"
  convert -size 64x64 xc:none -fill "$colour" -stroke '#202020' -strokewidth 2 \
    -draw "polygon 32,3 40,24 62,24 44,37 51,60 32,46 13,60 20,37 2,24 24,24" -strip "PNG32:WindowsUI/$name.png"
done

# WindowsUI: the level's result screens: the stars lit and unlit, the puzzle piece, the win and fail
# panels, the victory and fail characters' frames, the leaderboard's panel, rows and arrows, and the
# extra-time offer's panel. ResourcesUI: the no-coins popup's picture.
winstar() {  # winstar NAME FILL
  convert -size 96x96 xc:none -fill "$2" -stroke '#202020' -strokewidth 3 \
    -draw "polygon 48,4 60,36 92,36 66,56 76,90 48,70 20,90 30,56 4,36 36,36" -strip "PNG32:WindowsUI/$1.png"
}
winstar WinStarOn '#f0c020'
winstar WinStarOff '#6a6050'
icon WindowsUI PuzzlePiece 72 '#a060c0' 'Pz' square
hudbox WindowsUI WinPanel 480x400 '#e8d8b0'
hudbox WindowsUI FailPanel 480x400 '#d8c0b0'
for n in 0 1 2; do
  hudbox WindowsUI "VictoryCharacter$n" 140x180 '#60a050' "Yay$n" 20
  hudbox WindowsUI "FailCharacter$n" 140x180 '#a05050' "Oh$n" 20
done
hudbox WindowsUI LeaderBoardPanel 500x460 '#e0d4b8'
hudbox WindowsUI LeaderBoardRow 480x44 '#f4ead0'
hudbox WindowsUI LeaderBoardArrowLeft 64x64 '#4a6a9a' '<' 30
hudbox WindowsUI LeaderBoardArrowRight 64x64 '#4a6a9a' '>' 30
hudbox WindowsUI PromoPanel 440x320 '#e8d8b0'
hudbox WindowsUI ButtonBlue 220x80 '#4a6a9a'
hudbox ResourcesUI DedozNoGems 120x120 '#c08030' 'No coins' 16
for entry in LeftBumper:'#707090':LB RightBumper:'#707090':RB; do
  IFS=: read -r name colour label <<<"$entry"
  icon GamepadAtlas "$name" 40 "$colour" "$label" circle
  icon GamepadAtlas "${name}_XBOX" 40 "$colour" "${label:0:1}X" circle
  icon GamepadAtlas "${name}_PS" 40 "$colour" "${label:0:1}P" circle
  icon GamepadAtlas "${name}_NINTENDO" 40 "$colour" "${label:0:1}N" circle
done
# WindowsUI: the pack window's progress bar, and the dialogue's speech bubble with its tail to the
# right (the window mirrors it towards a speaker on the left).
hudbox WindowsUI PackProgressBack 360x28 '#3a2a1a'
hudbox WindowsUI PackProgressFill 360x28 '#58a8e0'
convert -size 480x160 xc:none -fill '#fff8e8' -stroke '#202020' -strokewidth 3 \
  -draw "roundrectangle 2,2 440,157 30,30" -draw "polygon 430,90 478,120 430,130" -stroke none \
  -fill '#fff8e8' -draw "rectangle 420,93 436,127" -strip "PNG32:WindowsUI/DialogueBubble.png"
# ResourcesUI: the sample dialogue's portraits and backgrounds.
hudbox ResourcesUI DialogueHero 160x220 '#4a7ab0' 'Hero' 30
hudbox ResourcesUI DialogueElder 160x220 '#9a6a40' 'Elder' 30
hudbox ResourcesUI DialogueVillage 480x270 '#7aa860' 'Village' 40
hudbox ResourcesUI DialogueForest 480x270 '#3a7050' 'Forest' 40
# Objects: the buildings' counters and state icons.
icon Objects CounterStone 16 '#d8d0b8' ' ' circle
icon Objects TradeSign 32 '#f0e0a0' '#' square
icon Objects TradeSignDone 32 '#8a7a80' 'X' square
icon Objects BuildPossible 32 '#50b050' 'B' circle
icon Objects BuildImpossible 32 '#909090' 'B' circle
icon Objects UpgradePossible 32 '#50a0e0' 'U' triangle
icon Objects UpgradeImpossible 32 '#909090' 'U' triangle
icon GameUI GamepadCorner 32 '#f0f0f0' ' ' square
# The rings under outlined objects, per colour and line width (ResourcesUI, where the icon locator
# finds them); the hammer over what the hammer bonus can strike; the dust puff of an upgraded
# building and the spark over a running bonus's slot.
for entry in Red:'#e03020' Green:'#30c040' Gold:'#f0c020'; do
  IFS=: read -r name colour <<<"$entry"
  for width in Thin:3 Middle:5 Fat:8; do
    IFS=: read -r thickness px <<<"$width"
    convert -size 120x48 xc:none -fill none -stroke '#202020' -strokewidth $((px + 2)) \
      -draw "ellipse 60,24 $((56 - px / 2)),$((20 - px / 2)) 0,360" -stroke "$colour" -strokewidth "$px" \
      -draw "ellipse 60,24 $((56 - px / 2)),$((20 - px / 2)) 0,360" -strip "PNG32:ResourcesUI/Outline$name$thickness.png"
  done
done
convert -size 56x64 xc:none -fill '#9a6a3a' -stroke '#202020' -strokewidth 2 -draw "roundrectangle 24,20 32,62 3,3" \
  -fill '#8c8c98' -draw "roundrectangle 6,4 50,24 4,4" -strip PNG32:GameUI/Hammer.png
convert -size 24x24 xc:none -fill '#d8c8a0' -stroke none -draw "circle 12,12 12,2" -strip PNG32:GameUI/DustPuff.png
convert -size 20x20 xc:none -fill '#fff4a0' -stroke none -draw "polygon 10,0 13,7 20,10 13,13 10,20 7,13 0,10 7,7" \
  -strip PNG32:GameUI/BonusSpark.png
# Environment: the level decorations (prefabs/decor/): plants, the bubbles over water (an empty
# frame between two rises), the portal's veil and the withered and revived plant.
icon Environment Plant 48 '#3f9a4a' Pl triangle
icon Environment Bubble0 32 '#9fd0f0' o circle
icon Environment Bubble1 32 '#bfe0f8' oO circle
icon Environment Bubble2 32 '#dff0ff' oOo circle
convert -size 8x8 xc:none -strip "PNG32:Environment/BubbleNone.png"
icon Environment PortalVeil 128 '#30204880' Veil square
icon Environment PlantWithered 48 '#8a6a40' Wi triangle
icon Environment PlantRevived 48 '#40c060' Re triangle

# EnvironmentSkeleton: the frames of the decorations' and followers' skeletons (skeletons/*.json):
# the pterodactyl's wing beats, the plant coming back to life, the tap spot's pump, the workshop's
# gears and the sprout that idles, looks about and works along.
icon EnvironmentSkeleton Ptero0 48 '#8a5a9a' 'V' diamond
icon EnvironmentSkeleton Ptero1 48 '#8a5a9a' '^' diamond
icon EnvironmentSkeleton Revive0 48 '#90a050' R1 triangle
icon EnvironmentSkeleton Revive1 48 '#70b050' R2 triangle
icon EnvironmentSkeleton Revive2 48 '#50c060' R3 triangle
icon EnvironmentSkeleton Pump0 40 '#d08a3a' P circle
icon EnvironmentSkeleton Pump1 40 '#e0a050' p circle
icon EnvironmentSkeleton Gear0 32 '#7a7a8a' G square
icon EnvironmentSkeleton Gear1 32 '#9a9aaa' g diamond
icon EnvironmentSkeleton Sprout0 32 '#60b040' s circle
icon EnvironmentSkeleton Sprout1 32 '#70c050' S circle
icon EnvironmentSkeleton SproutLook 32 '#80c060' '?' circle
icon EnvironmentSkeleton SproutWork 32 '#c0a040' '!' circle
# The guide: the arrow over a walkthrough's next step, its soft glow, and the guide button's two faces.
convert -size 56x64 xc:none -fill '#40d040' -stroke '#202020' -strokewidth 2 \
  -draw "polygon 17,2 39,2 39,32 53,32 28,61 3,32 17,32" -strip PNG32:GameUI/RecArrow.png
convert -size 72x80 xc:none -fill '#fff6a078' -draw "ellipse 36,40 34,38 0,360" -strip PNG32:GameUI/RecArrowGlow.png
hudbox GameUI GuideButtonOff 100x56 '#7a7a7a' 'Guide' 18
hudbox GameUI GuideButtonOn 100x56 '#40b040' 'Guide' 18
# (The guide button's pad glyph, the left bumper, is drawn with the leaderboard's bumpers above.)
# WindowsUI: the reward chests' window (skeletons/Chest.json): its panel, the three slot markers and
# the chest's frames: "animation2" as it arrives shut, "animation" as the lid flies open, "idle" open
# with a glow that pulses.
# chest NAME LID_LIFT GLOW
chest() {
  local name=$1 lift=$2 glow=$3
  mkdir -p WindowsUI
  convert -size 160x140 xc:none -fill '#00000040' -stroke none -draw "ellipse 80,132 62,7 0,360" \
    -fill "$glow" -draw "ellipse 80,62 $((lift * 2)),$((lift + 2)) 0,360" \
    -fill '#a0622a' -stroke '#202020' -strokewidth 2 -draw "roundrectangle 24,64 136,128 8,8" \
    -fill '#e0b030' -draw "rectangle 72,64 88,128" \
    -fill '#b8743a' -draw "roundrectangle 20,$((34 - lift)) 140,$((66 - lift)) 12,12" \
    -fill '#e0b030' -draw "rectangle 72,$((34 - lift)) 88,$((66 - lift))" \
    -strip "PNG32:WindowsUI/$name.png"
}
chest ChestShut0 0 none
chest ChestShut1 2 none
chest ChestOpen0 10 '#fff6a0c0'
chest ChestOpen1 24 '#fff6a0e0'
chest ChestOpen2 34 '#fff6a0ff'
chest ChestIdle0 34 '#fff6a0c0'
chest ChestIdle1 34 '#fff0a0ff'
hudbox WindowsUI ChestPanel 480x400 '#e8d8b0'
hudbox WindowsUI ChestSlot 96x96 '#f4ead0'
# Objects: the first chapter's later levels. The bonfire that only the geyser's cloud puts out.
icon Objects Bonfire 56 '#e05a20' Fire triangle
icon Objects BonfireOut 48 '#5a5048' Ash circle
# The heap of rocks that only the dinosaur breaks, a layer at a time.
icon Objects RockHeap 64 '#7a7068' Heap diamond
# The hero's house (its tent, then its hall).
icon Objects HeroTent 80 '#c04040' Tent triangle
icon Objects HeroHall 96 '#a02828' Hero square
# The resource buildings: the sawmill's site and its two mills, the oven that becomes a bakery, and
# the quarry's vein and deep pit.
icon Objects SawmillSite 80 '#c8b48a' Site square
icon Objects SawmillSmall 80 '#a07040' Saw square
icon Objects SawmillBig 96 '#805020' Saw2 square
icon Objects BakeryOven 64 '#c08060' Oven circle
icon Objects Bakery 80 '#e09050' Bake square
icon Objects QuarryVein 64 '#b0a070' Qry diamond
icon Objects QuarryDeep 64 '#908050' Qry2 diamond
# The cart that blocks one of two ways at a time.
icon Objects Cart 56 '#8a6a4a' Cart square
# The lantern of the night levels, before and after it is lit.
icon Objects LanternUnlit 48 '#6a6a70' Lamp triangle
icon Objects LanternLit 48 '#f0d040' Lamp triangle
# The achievements window: its panel, a row's frame, and the row's two icons (a ticked medal when
# unlocked, a grey lock while blocked).
panel() {  # panel NAME WxH FILL: a window's panel with gently rounded corners
  local w=${2%x*} h=${2#*x}
  convert -size "$2" xc:none -fill "$3" -stroke '#202020' -strokewidth 3 \
    -draw "roundrectangle 2,2 $((w - 3)),$((h - 3)) 28,28" -strip "PNG32:WindowsUI/$1.png"
}
panel AchievementsPanel 500x500 '#e4d6b4'
hudbox WindowsUI AchievementRow 460x48 '#f4ead0'
icon WindowsUI AchievementUnlocked 40 '#e0b030' 'ok' circle
icon WindowsUI AchievementBlocked 40 '#7a7a80' 'lk' square
# The promotion grid: its panel, the frame over each game's picture, the picture a button shows
# before the feed fills it, and the exit button.
panel PromoGridPanel 500x440 '#e8d8b0'
convert -size 130x130 xc:none -fill none -stroke '#6a4a2a' -strokewidth 6 -draw "roundrectangle 3,3 126,126 14,14" \
  -strip PNG32:WindowsUI/PromoGridFrame.png
hudbox WindowsUI PromoGameEmpty 130x130 '#b8b0a0' '?' 40
icon WindowsUI PromoExit 56 '#b04a3a' 'X' circle

# The cabinet's purchase question and the wallpaper gallery: their panels, the gallery's pictures
# and the frame on the chosen one, and the pulsing shine of a menu button.
hudbox WindowsUI CabinetPanel 460x320 '#dcc89c'
hudbox WindowsUI WallpaperPanel 500x400 '#c8d8e8'
for n in 1 2 3; do hudbox WindowsUI "WallpaperThumb$n" 160x110 "$(echo '#6a9a5a #5a7ab0 #b07a4a' | cut -d' ' -f$n)" "$n" 28; done
convert -size 176x126 xc:none -fill none -stroke '#f0c030' -strokewidth 6 -draw "roundrectangle 3,3 172,122 14,14" \
  -strip PNG32:WindowsUI/WallpaperFrame.png
convert -size 240x100 xc:none -fill '#fff8c0a0' -stroke none -draw "roundrectangle 2,2 237,97 24,24" \
  -fill '#ffffffc0' -draw "roundrectangle 20,10 219,40 14,14" -strip PNG32:WindowsUI/ButtonShine.png

# The level start's and the victory's effects: the upgrade's "Build" icon, the coin that rises from
# the time bar, the worker icons the booster flights show (ResourcesUI), and the win star that flies
# over the windows (WindowsUI).
icon ResourcesUI Build 72 '#d09030' Bld square
icon ResourcesUI Coin0 48 '#f0c020' C circle
for entry in Worker:'#e0c090':W MainHero:'#d06040':H MainHeroZarozido:'#b05050':HZ DinosaurHungry:'#70a040':D \
             Player:'#40b0d0':P DroppableWorker:'#c0a070':DW Cloud:'#a0c0e0':Cl Villager:'#c08050':V \
             Zarozido:'#a06080':Z; do
  IFS=: read -r name colour label <<<"$entry"
  icon ResourcesUI "$name" 64 "$colour" "$label" circle
done
winstar FXWinStar '#f8d848'
# The flights over the HUD and the windows, in ResourcesUI: the goal icons as they fly ("…_flying"), the
# market icons of the bonuses and of the chest rewards ("…Market", coins as the gem) and the coin.
for entry in Food:'#d9822b':Fd Wood:'#8b5a2b':Wd Gold:'#e0b000':Gd HardGem:'#3aa0c8':Gm Farm:'#70a040':Fm; do
  IFS=: read -r name colour label <<<"$entry"
  icon ResourcesUI "${name}_flying" 48 "$colour" "$label" diamond
done
for entry in Acceleration:'#4a7bd0':Ac QuickResourceRecovery:'#40b070':Qr MultifunctionalHammer:'#9a6a3a':Hm \
             CancelTask:'#c04040':Ct StartPack:'#d0a040':Sp LifeRestore:'#e05080':Lf Gem:'#3aa0c8':Gm; do
  IFS=: read -r name colour label <<<"$entry"
  icon ResourcesUI "${name}Market" 56 "$colour" "$label" square
done

# WindowsUI: the shop's panel (bonus, booster and unlocked-booster windows), the lives refill's
# panel, the price tag the shops and the refill show their price on, and the heart of the refill.
hudbox WindowsUI ShopPanel 460x420 '#e6d6ae'
hudbox WindowsUI RefillPanel 460x380 '#f0d8d0'
hudbox WindowsUI PriceTag 160x56 '#f0c040'
convert -size 96x88 xc:none -fill '#d83a4a' -stroke '#202020' -strokewidth 2 \
  -draw "path 'M 48,84 C 6,54 2,30 10,16 C 20,0 42,4 48,22 C 54,4 76,0 86,16 C 94,30 90,54 48,84 Z'" \
  -strip PNG32:WindowsUI/Heart.png

# Objects of the second chapter: the toothy plant, the tangle, the birds, the basket, the smokehouse.
icon Objects ToothyPlant 72 '#b03060' Tooth triangle
icon Objects ToothyPlantTamed 56 '#608040' Tame circle
icon Objects Tangle 72 '#5a7a2a' Tngl diamond
icon Objects TangleCleared 48 '#a0b080' Clr circle
icon Objects Birds 56 '#404060' Bird circle
icon Objects BirdsGone 32 '#9090a0' Gone circle
icon Objects Basket 40 '#c09040' Bskt square
icon Objects SmokehouseSite 64 '#b09070' Site square
icon Objects Smokehouse 72 '#905040' Smk square
icon Objects SmokehouseBig 80 '#703020' Smk2 square
icon Objects Ripple 48 '#70a8d8' '~' circle
icon Objects Nameplate 64 '#c8a060' Name square
# WindowsUI: the map's launch buttons (play, previous level with its star badge, the developer's random
# level and all-packs download) and its way back to the menu.
hudbox WindowsUI MapPlayButton 220x80 '#58a848'
hudbox WindowsUI MapPreviousButton 170x80 '#4a7bd0'
hudbox WindowsUI MapRandomButton 170x60 '#9060b0' Dev 12
hudbox WindowsUI MapAllPacksButton 170x60 '#d08030' Dev 12
hudbox WindowsUI MapMenuButton 96x80 '#b05040' Menu 20
hudbox WindowsUI MapPreviousStarBack 44x44 '#3a2a1a'
convert -size 36x36 xc:none -fill '#f8d848' -stroke '#202020' -strokewidth 2 \
  -draw "polygon 18,2 22,13 34,13 24,21 28,33 18,26 8,33 12,21 2,13 14,13" -strip PNG32:WindowsUI/MapPreviousStar.png
# ResourcesUI: the map's level stands, named as the stands' pictures (lit while selected, stars of
# the level's record, "P" once its jigsaw piece is found), the bonus stand's, and the comics stand,
# its lock and the player's marker.
for entry in Question:'#7a7a7a':'?' Stand:'#c89a50':'' Stand_Light:'#f0d060':'' Stand_Light_Puzzle:'#f0d060':'P' \
             Star1:'#c89a50':'★' Star2:'#c89a50':'★★' Star3:'#c89a50':'★★★' Stand_puzzle:'#c89a50':'P' \
             Star1_puzzle:'#c89a50':'★P' Star2_puzzle:'#c89a50':'★★P' Star3_puzzle:'#c89a50':'★★★P' \
             BonusStand:'#a060c0':'B' BonusStar1:'#a060c0':'B★' BonusStar2:'#a060c0':'B★★' BonusStar3:'#a060c0':'B★★★' \
             ComicsStand:'#4a80c0':'C' ComicsStandLight:'#80b0f0':'C'; do
  IFS=: read -r name colour label <<<"$entry"
  icon ResourcesUI "$name" 120 "$colour" "$label" circle
done
icon ResourcesUI StandLock 60 '#505050' 'L' square
icon ResourcesUI StandHero 56 '#e04040' 'H' triangle
# Chapters (the menu's chapter block and the map's chapter arrows): one cover per chapter with its
# number, the lock over a closed chapter, and the two page arrows.
mkdir -p Chapters
for entry in 0:'#6a9a5a' 1:'#5a7ab0' 2:'#b07a4a' 3:'#8a5aa0' 4:'#4a9a9a'; do
  IFS=: read -r number colour <<<"$entry"
  hudbox Chapters "ChapterCover$number" 300x200 "$colour" "$((number + 1))" 96
done
convert -size 96x112 xc:none -fill none -stroke '#202020' -strokewidth 12 -draw "arc 20,4 76,60 180,360" \
  -stroke '#d8d8d8' -strokewidth 6 -draw "arc 20,4 76,60 180,360" \
  -fill '#e0b030' -stroke '#202020' -strokewidth 3 -draw "roundrectangle 4,40 91,107 10,10" \
  -fill '#202020' -stroke none -draw "circle 48,66 48,76" -draw "rectangle 44,70 52,92" -strip PNG32:Chapters/ChapterLock.png
convert -size 64x96 xc:none -fill '#f0e0a0' -stroke '#202020' -strokewidth 3 -draw "polygon 4,48 60,4 60,92" \
  -strip PNG32:Chapters/ChapterArrowLeft.png
convert -size 64x96 xc:none -fill '#f0e0a0' -stroke '#202020' -strokewidth 3 -draw "polygon 60,48 4,4 4,92" \
  -strip PNG32:Chapters/ChapterArrowRight.png
# Objects: the thicket that closes a road until a worker clears it (prefabs/objects/Thicket.json), and
# what is left of it; ResourcesUI: the icon of a goal of clearing thickets, as it stands and flies.
icon Objects Thicket 80 '#3f7a2f' Thkt diamond
icon Objects ThicketCleared 40 '#8a7a4a' Clr square
icon ResourcesUI Thicket 48 '#3f7a2f' Thkt diamond
icon ResourcesUI Thicket_flying 48 '#3f7a2f' Thkt diamond
# ResourcesUI: the icon of a goal of lighting lanterns, as it stands and flies.
icon ResourcesUI Lantern 48 '#e0a030' Lnt diamond
icon ResourcesUI Lantern_flying 48 '#e0a030' Lnt diamond
# Objects: where the heavy stone has rolled once a worker pushed it with its bar tapped full;
# the nut a nut tree throws out. EnvironmentSkeleton: the toothy plant's frames, snapping and asleep.
icon Objects HeavyStoneRolled 40 '#9a9aa0' Rld circle
icon Objects Nut 36 '#a0703a' Nut circle
icon EnvironmentSkeleton ToothyOpen 64 '#b03a5a' 'O<' triangle
icon EnvironmentSkeleton ToothyShut 64 '#b03a5a' '==' triangle
icon EnvironmentSkeleton ToothyAsleep 64 '#7a5a7a' Zz triangle
# Objects: the quarry dug out into a mine that yields gold by itself.
icon Objects QuarryMine 80 '#a08030' Mine square
# Environment: the ripple over a fish in a pond (prefabs/decor/Fish.json); EnvironmentSkeleton: the
# fish's jump out of it.
icon Environment FishRipple 48 '#4a88c8' '~' circle
icon EnvironmentSkeleton Fish0 48 '#e07a3a' '/' diamond
icon EnvironmentSkeleton Fish1 48 '#e07a3a' '^' diamond
icon EnvironmentSkeleton Fish2 48 '#e07a3a' '\\' diamond
# EnvironmentSkeleton: the name plate by a village's road that swings now and then
# (prefabs/decor/Nameplate.json): upright and tilted either way.
icon EnvironmentSkeleton Plate0 64 '#b08850' Vale square
icon EnvironmentSkeleton Plate1 64 '#b08850' '/Vale' square
icon EnvironmentSkeleton Plate2 64 '#b08850' 'Vale\\' square
# EnvironmentSkeleton: the heavy stone at rest and rocking while a worker pushes it
# (skeletons/HeavyStone.json).
icon EnvironmentSkeleton StoneStill 72 '#6a6a7a' Hvy diamond
icon EnvironmentSkeleton StoneRockLeft 72 '#6a6a7a' '<Hvy' diamond
icon EnvironmentSkeleton StoneRockRight 72 '#6a6a7a' 'Hvy>' diamond
# The comics panels (WindowsUI): a sky, hills and what the caption tells of, each with its short
# label; and the star that lights up on a panel as it plays.
comicspanel() {  # comicspanel NAME SKY GROUND LABEL DRAW...
  local name=$1 sky=$2 ground=$3 label=$4
  shift 4
  convert -size 480x270 xc:"$sky" -stroke '#202020' -strokewidth 3 \
    -fill "$ground" -draw "path 'M 0,200 C 120,150 240,230 480,180 L 480,270 L 0,270 Z'" "$@" \
    -fill none -draw "rectangle 1,1 478,268" \
    -stroke none -fill '#ffffffd0' -draw "roundrectangle 12,12 $((24 + 14 * ${#label})),48 10,10" \
    -fill '#202020' -font "$font" -pointsize 22 -annotate +20+39 "$label" -strip "PNG32:WindowsUI/$name.png"
}
comicspanel Comics0Panel1 '#9ad0f0' '#6aa84a' 'Valley' -fill '#f0d040' -draw 'circle 400,60 428,60'
comicspanel Comics0Panel2 '#5a6a80' '#4a7a3a' 'Storm' -fill '#8a8a98' -draw 'ellipse 160,70 90,34 0,360' \
  -draw 'ellipse 300,60 110,40 0,360' -fill '#f0e040' -draw 'polygon 240,90 220,150 245,145 230,200 275,130 250,135 265,90'
comicspanel Comics0Panel3 '#f0c890' '#7aa84a' 'Setting out' -fill '#e0c090' -draw 'circle 120,180 136,180' \
  -draw 'circle 170,185 186,185' -draw 'circle 220,178 236,178' -fill '#8b5a2b' -draw 'rectangle 250,170 330,200'
comicspanel Comics0Panel4 '#9ad0f0' '#6aa84a' 'First house' -fill '#c89060' -draw 'rectangle 200,140 300,215' \
  -fill '#b04a3a' -draw 'polygon 185,140 250,90 315,140' -fill '#d9822b' -draw 'circle 90,220 104,220' \
  -fill '#8b5a2b' -draw 'rectangle 360,200 420,224' -fill '#e0b000' -draw 'circle 440,230 452,230'
comicspanel Comics1Panel1 '#a8d8f0' '#5a9a40' 'Grown' -fill '#c89060' -draw 'rectangle 80,150 150,205' \
  -draw 'rectangle 190,140 270,205' -draw 'rectangle 310,150 380,205' -fill '#b04a3a' \
  -draw 'polygon 70,150 115,115 160,150' -draw 'polygon 180,140 230,100 280,140' -draw 'polygon 300,150 345,115 390,150'
comicspanel Comics1Panel2 '#d8c8a0' '#8a9a50' 'Across the river' -fill '#4a90c8' \
  -draw "path 'M 0,230 C 160,210 320,250 480,225 L 480,250 C 320,270 160,235 0,255 Z'" \
  -fill '#7a6a4a' -draw 'polygon 260,180 330,110 400,180' -draw 'polygon 350,180 420,120 480,180'
comicspanel Comics1Panel3 '#f0b880' '#6a9a40' 'A new road' -fill '#d8c090' \
  -draw 'polygon 220,270 260,200 280,200 300,270' -fill '#8b5a2b' -draw 'rectangle 330,150 340,200' \
  -fill '#e0d0b0' -draw 'polygon 340,150 390,160 340,172'
convert -size 64x64 xc:none -fill '#f8e060' -stroke '#202020' -strokewidth 2 \
  -draw "polygon 32,3 40,23 61,24 45,38 50,60 32,48 14,60 19,38 3,24 24,23" -strip PNG32:WindowsUI/ComicsStar.png
# WindowsUI: the profile windows' rows (the selection's bright face and the row under it), the name
# field, and the difficulty window's buttons and the marker under the chosen one.
hudbox WindowsUI ProfileRowSelected 360x56 '#f0c050'
hudbox WindowsUI ProfileRowUnselected 360x56 '#d8c8a0'
hudbox WindowsUI InputField 360x60 '#fffaf0'
hudbox WindowsUI DifficultyChallenge 110x110 '#b04a3a' '!!!' 28
hudbox WindowsUI DifficultyHard 110x110 '#c08a30' '!!' 28
hudbox WindowsUI DifficultyRelax 110x110 '#4a9a4a' '~' 28
convert -size 60x30 xc:none -fill '#f0c020' -stroke '#202020' -strokewidth 2 \
  -draw "polygon 30,2 58,28 2,28" -strip PNG32:WindowsUI/DifficultyMarker.png
# Objects: the jigsaw piece hidden in every level.
icon Objects PuzzlePiece 48 '#c04aa0' Pz diamond
