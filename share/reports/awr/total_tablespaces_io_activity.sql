--| The share each tablespace had of the database's physical I/O over the interval: its reads and
--| writes together, as a count and a percentage of all file I/O, with blocks moved and the time
--| spent reading and writing. A few tablespaces taking most of the I/O are where to look first.
with f as (
  select e.tsname, e.filename,
         e.phyrds - nvl(b.phyrds, 0) reads, e.readtim - nvl(b.readtim, 0) read_time,
         e.phyblkrd - nvl(b.phyblkrd, 0) blocks_read, e.phywrts - nvl(b.phywrts, 0) writes, e.phyblkwrt - nvl(b.phyblkwrt, 0) blocks_written,
         e.writetim - nvl(b.writetim, 0) write_time,
         e.wait_count - nvl(b.wait_count, 0) waits, e.time - nvl(b.time, 0) wait_time
    from dba_hist_filestatxs e, dba_hist_filestatxs b
   where e.dbid = :pDbId
     and e.instance_number = :pInstNum
     and e.snap_id = :pEndSnap
     and b.dbid(+) = e.dbid
     and b.instance_number(+) = e.instance_number
     and b.snap_id(+) = :pBgnSnap
     and b.file#(+) = e.file#
     and b.creation_change#(+) = e.creation_change#
  union all
  select e.tsname, e.filename,
         e.phyrds - nvl(b.phyrds, 0), e.readtim - nvl(b.readtim, 0),
         e.phyblkrd - nvl(b.phyblkrd, 0), e.phywrts - nvl(b.phywrts, 0), e.phyblkwrt - nvl(b.phyblkwrt, 0),
         e.writetim - nvl(b.writetim, 0),
         e.wait_count - nvl(b.wait_count, 0), e.time - nvl(b.time, 0)
    from dba_hist_tempstatxs e, dba_hist_tempstatxs b
   where e.dbid = :pDbId
     and e.instance_number = :pInstNum
     and e.snap_id = :pEndSnap
     and b.dbid(+) = e.dbid
     and b.instance_number(+) = e.instance_number
     and b.snap_id(+) = :pBgnSnap
     and b.file#(+) = e.file#
     and b.creation_change#(+) = e.creation_change#
)
select f.tsname,
       sum(f.reads + f.writes) "Total I/O",
       round(decode(max(t.total), 0, 0, 100 * sum(f.reads + f.writes) / max(t.total)), 2) "Percent of Total I/O",
       sum(f.reads) "Reads",
       sum(f.writes) "Writes",
       sum(f.blocks_read) "Blocks Read",
       sum(f.blocks_written) "Blocks Written",
       sum(f.read_time) / 100 "Read Time (s)",
       sum(f.write_time) / 100 "Write Time (s)"
  from f, (select sum(reads + writes) total from f) t
 group by f.tsname
having sum(f.reads + f.writes) > 0
 order by 2 desc, f.tsname
