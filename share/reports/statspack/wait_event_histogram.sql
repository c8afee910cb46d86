--| How long the waits of each non-idle wait event lasted over the interval: the number of waits and the share
--| of them in each time band: under 1 ms, 1-2, 2-4, 4-8, 8-16 and 16-32 ms, 32 ms to 1 s, and 1 s or longer.
--| A long tail (many waits of 32 ms and more) shows an event with outliers even when its average looks fine.
-- Statspack of this release keeps no event names beside the histogram, so the instance's list names them.
select event,
       total "Total Waits",
       round(decode(total, 0, 0, 100 * lt1 / total), 2) "% < 1ms",
       round(decode(total, 0, 0, 100 * lt2 / total), 2) "% 1-2ms",
       round(decode(total, 0, 0, 100 * lt4 / total), 2) "% 2-4ms",
       round(decode(total, 0, 0, 100 * lt8 / total), 2) "% 4-8ms",
       round(decode(total, 0, 0, 100 * lt16 / total), 2) "% 8-16ms",
       round(decode(total, 0, 0, 100 * lt32 / total), 2) "% 16-32ms",
       round(decode(total, 0, 0, 100 * lt1s / total), 2) "% 32ms-1s",
       round(decode(total, 0, 0, 100 * ge1s / total), 2) "% >= 1s"
  from (select n.name event,
               sum(e.wait_count - nvl(b.wait_count, 0)) total,
               sum(decode(e.wait_time_milli, 1, e.wait_count - nvl(b.wait_count, 0), 0)) lt1,
               sum(decode(e.wait_time_milli, 2, e.wait_count - nvl(b.wait_count, 0), 0)) lt2,
               sum(decode(e.wait_time_milli, 4, e.wait_count - nvl(b.wait_count, 0), 0)) lt4,
               sum(decode(e.wait_time_milli, 8, e.wait_count - nvl(b.wait_count, 0), 0)) lt8,
               sum(decode(e.wait_time_milli, 16, e.wait_count - nvl(b.wait_count, 0), 0)) lt16,
               sum(decode(e.wait_time_milli, 32, e.wait_count - nvl(b.wait_count, 0), 0)) lt32,
               sum(case when e.wait_time_milli between 64 and 1024 then e.wait_count - nvl(b.wait_count, 0) else 0 end) lt1s,
               sum(case when e.wait_time_milli > 1024 then e.wait_count - nvl(b.wait_count, 0) else 0 end) ge1s
          from stats$event_histogram b, stats$event_histogram e, v$event_name n
         where b.snap_id(+) = :pBgnSnap
           and e.snap_id = :pEndSnap
           and b.dbid(+) = :pDbId
           and e.dbid = :pDbId
           and b.instance_number(+) = :pInstNum
           and e.instance_number = :pInstNum
           and b.event_id(+) = e.event_id
           and b.wait_time_milli(+) = e.wait_time_milli
           and e.wait_count >= nvl(b.wait_count, 0)
           and n.event_id = e.event_id
           and n.name not in (select i.event from stats$idle_event i)
         group by n.name)
 where total > 0
 order by event
