--| Physical I/O of the whole database over the interval: requests and megabytes to data files and temp
--| files (from the file statistics) and writes to the online redo logs (redo size plus wastage, from
--| the instance statistics), with rates per second, each kind's share of all requests and a total row.
with ela as (
  select {pkg}.getEla(:pDbId, :pInstNum, :pBgnSnap, :pEndSnap) secs from dual
), blk as (
  select nvl(max(to_number(value)), 8192) bytes
    from stats$parameter
   where snap_id = :pEndSnap
     and dbid = :pDbId
     and instance_number = :pInstNum
     and name = 'db_block_size'
), files as (
  select 'Data Files' name, 1 seq,
         greatest(e.phyrds - nvl(b.phyrds, 0), 0) reads,
         greatest(e.phywrts - nvl(b.phywrts, 0), 0) writes,
         greatest(e.phyblkrd - nvl(b.phyblkrd, 0), 0) * blk.bytes bytesrd,
         greatest(e.phyblkwrt - nvl(b.phyblkwrt, 0), 0) * blk.bytes byteswrt
    from stats$filestatxs e, stats$filestatxs b, blk
   where e.snap_id = :pEndSnap
     and e.dbid = :pDbId
     and e.instance_number = :pInstNum
     and b.snap_id(+) = :pBgnSnap
     and b.dbid(+) = e.dbid
     and b.instance_number(+) = e.instance_number
     and b.tsname(+) = e.tsname
     and b.filename(+) = e.filename
  union all
  select 'Temp Files', 2,
         greatest(e.phyrds - nvl(b.phyrds, 0), 0),
         greatest(e.phywrts - nvl(b.phywrts, 0), 0),
         greatest(e.phyblkrd - nvl(b.phyblkrd, 0), 0) * blk.bytes,
         greatest(e.phyblkwrt - nvl(b.phyblkwrt, 0), 0) * blk.bytes
    from stats$tempstatxs e, stats$tempstatxs b, blk
   where e.snap_id = :pEndSnap
     and e.dbid = :pDbId
     and e.instance_number = :pInstNum
     and b.snap_id(+) = :pBgnSnap
     and b.dbid(+) = e.dbid
     and b.instance_number(+) = e.instance_number
     and b.tsname(+) = e.tsname
     and b.filename(+) = e.filename
  union all
  select 'Redo Log Files', 3, 0,
         greatest(sum(decode(s.name, 'redo writes', decode(s.snap_id, :pEndSnap, s.value, -s.value), 0)), 0),
         0,
         greatest(sum(decode(s.name, 'redo writes', 0, decode(s.snap_id, :pEndSnap, s.value, -s.value))), 0)
    from stats$sysstat s
   where s.snap_id in (:pBgnSnap, :pEndSnap)
     and s.dbid = :pDbId
     and s.instance_number = :pInstNum
     and s.name in ('redo writes', 'redo size', 'redo wastage')
), kinds as (
  select name, seq, sum(reads) reads, sum(writes) writes, sum(bytesrd) bytesrd, sum(byteswrt) byteswrt
    from files
   group by name, seq
  union all
  select 'Database Total', 4, sum(reads), sum(writes), sum(bytesrd), sum(byteswrt)
    from files
)
select k.name,
       k.reads "Reads",
       k.writes "Writes",
       k.reads + k.writes "Total I/O",
       round(decode(ela.secs, 0, 0, (k.reads + k.writes) / ela.secs), 2) "I/O per Second",
       round(decode(t.total, 0, 0, 100 * (k.reads + k.writes) / t.total), 2) "Percent of Total I/O",
       round(k.bytesrd / 1048576, 2) "MB Read",
       round(k.byteswrt / 1048576, 2) "MB Written",
       round(decode(ela.secs, 0, 0, (k.bytesrd + k.byteswrt) / 1048576 / ela.secs), 2) "MB per Second"
  from kinds k, ela, (select sum(reads) + sum(writes) total from files) t
 order by k.seq
